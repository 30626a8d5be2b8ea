// Draw items for the window tests: a plain filled box, the item most of them compose frames from,
// a sprite of a test picture and a line of text.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/draw_list.h"
#include "engine/sprite.h"

namespace zeltest {

inline zel::DrawItem Rect(float cx, float cy, float w, float h, unsigned colour, float alpha = 1) {
  zel::DrawItem d;
  d.kind = zel::DrawItem::Kind::Rect;
  d.cx = cx;
  d.cy = cy;
  d.w = w;
  d.h = h;
  d.color = zel::Color::rgb(colour);
  d.color.a = alpha;
  return d;
}

// A picture whose colour (and, unless opaque, alpha) change across it, so any other scaling or
// placing shows.
inline std::shared_ptr<zel::Texture> Pattern(int w, int h, bool opaque) {
  auto t = std::make_shared<zel::Texture>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t a = opaque ? 255u : static_cast<uint32_t>(40 + (x * 29 + y * 13) % 216);
      t->pixels[static_cast<size_t>(y) * w + x] = a << 24 | (x * 19u % 256) << 16 | (y * 43u % 256) << 8 | 0x66u;
    }
  return t;
}

inline zel::DrawItem Sprite(const zel::Texture* t, float cx, float cy, float w, float h,
                            zel::Color tint = zel::Color::white()) {
  zel::DrawItem d = Rect(cx, cy, w, h, 0);
  d.kind = zel::DrawItem::Kind::Sprite;
  d.texture = t;
  d.color = tint;
  return d;
}

// A line of text at a font size, centred in its box.
inline zel::DrawItem Text(const std::string& text, float cx, float cy, float w, float h, float px) {
  zel::DrawItem d = Rect(cx, cy, w, h, 0xffffff);
  d.kind = zel::DrawItem::Kind::Text;
  d.text = text;
  d.fontPx = px;
  return d;
}

// A sprite untinted but for its opacity.
inline zel::DrawItem Sprite(const zel::Texture* t, float cx, float cy, float w, float h, float alpha) {
  return Sprite(t, cx, cy, w, h, zel::Color{1, 1, 1, alpha});
}

}  // namespace zeltest
