// Draw items for the window tests: a plain filled box, the item most of them compose frames from,
// and a sprite of a test picture.
#pragma once

#include "engine/draw_list.h"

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

inline zel::DrawItem Sprite(const zel::Texture* t, float cx, float cy, float w, float h,
                            zel::Color tint = zel::Color::white()) {
  zel::DrawItem d = Rect(cx, cy, w, h, 0);
  d.kind = zel::DrawItem::Kind::Sprite;
  d.texture = t;
  d.color = tint;
  return d;
}

// A sprite untinted but for its opacity.
inline zel::DrawItem Sprite(const zel::Texture* t, float cx, float cy, float w, float h, float alpha) {
  return Sprite(t, cx, cy, w, h, zel::Color{1, 1, 1, alpha});
}

}  // namespace zeltest
