// A shake moves the world by whole pixels: the painter copies its composed layers at an offset
// and draws the rest moved, and every frame stays exactly what a full redraw gives, through
// shakes within and beyond the layers' margin, moves, settling blocks, a changing tile, clipped,
// cut, turned and rounded world items, and an interface that stays put above it all.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/sprite.h"
#include "platform/sdl/sdl_layer_cache.h"
#include "platform/sdl/sdl_painter.h"
#include "sdl/canvas.h"
#include "sdl/draw_items.h"
#include "sdl/redraw_check.h"

namespace {

using zel::Color;
using zel::DrawItem;
using zel::DrawList;

using zeltest::Rect;
using zeltest::Sprite;

std::shared_ptr<zel::Texture> Pattern(int w, int h, uint32_t alpha) {
  auto t = std::make_shared<zel::Texture>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      t->pixels[static_cast<size_t>(y) * w + x] = alpha << 24 | (x * 9u % 256) << 16 | (y * 7u % 256) << 8 | 0x60u;
  return t;
}

DrawItem Label(const std::string& text, float cx, float cy) { return zeltest::Text(text, cx, cy, 60, 22, 16); }

struct Textures {
  std::shared_ptr<zel::Texture> bg = Pattern(50, 45, 0xff), tile = Pattern(16, 16, 0xc0), piece = Pattern(12, 12, 0xf0);
};

// Frame f of a board-like screen: the world (moved by `shift`), then an interface above it.
DrawList Frame(const Textures& t, int f, int shiftX, int shiftY) {
  DrawList l;
  l.clearColor = Color::rgb(0x101018);
  l.items.push_back(Sprite(t.bg.get(), 100.3f, 90.6f, 206, 186));  // a little larger than the window
  for (int i = 0; i < 5; ++i) l.items.push_back(Sprite(t.tile.get(), 30.5f + 35 * i, 70.25f, 30, 30, 0.8f));
  if (f >= 24) l.items[3].color = Color::rgb(0x80ff80);  // a tile lights up (a change inside the layers)
  DrawItem frame = Rect(100, 100, 150, 40, 0x335577, 0.6f);
  frame.cornerRadius = 7;
  l.items.push_back(frame);
  DrawItem masked = Sprite(t.bg.get(), 150, 65, 45, 35);
  masked.clipped = true;
  masked.clip = {131.5f, 55, 37, 21};
  l.items.push_back(masked);
  DrawItem bar = Sprite(t.tile.get(), 100, 150, 160, 12);
  bar.fill = 0.6f;
  l.items.push_back(bar);
  DrawItem star = Sprite(t.piece.get(), 160, 120, 24, 24);
  star.angle = 30;
  l.items.push_back(star);
  l.items.push_back(Label("board", 40, 100));
  // Blocks settle on the board every few frames (put in the middle of the world), and one piece
  // is dragged across it for a while.
  for (int k = 0; k < f / 7; ++k) l.items.insert(l.items.begin() + 6, Sprite(t.piece.get(), 30.5f + 35 * k, 70.25f, 26, 26));
  if (f >= 14 && f < 20) l.items.push_back(Sprite(t.piece.get(), 20 + 9 * f, 60 + (f % 7) * 3, 27, 27));
  l.shiftedItems = l.items.size();
  l.shiftX = shiftX;
  l.shiftY = shiftY;
  // The interface, never shifted: a score that changes every frame (so every frame is drawn and
  // the layers settle) and a panel.
  l.items.push_back(Label(std::to_string(10 * f), 150, 15));
  DrawItem panel = Rect(40, 160, 60, 24, 0x2f3670, 0.9f);
  panel.cornerRadius = 6;
  l.items.push_back(panel);
  return l;
}

TEST(Shake, ShakingFramesPaintExactlyWhatAFullRedrawPaints) {
  const Textures t;
  const int margin = zel::SdlLayerCache::MarginFor(200, 180);
  // Still, a shake, still again with a piece moving, a jolt past the margin, a held shift, a
  // last shake.
  std::vector<std::pair<int, int>> shifts(34, {0, 0});
  const std::pair<int, int> shake[] = {{-4, -2}, {-6, -4}, {-1, -3}, {5, 1}, {3, 4}, {-3, 4}, {-1, 0}, {1, -1}};
  for (int i = 0; i < 8; ++i) shifts[6 + i] = shake[i];
  shifts[21] = {margin + 3, -margin - 5};
  shifts[22] = shifts[23] = {2, 1};  // held: the next frame redraws its changed areas, shifted
  for (int i = 0; i < 5; ++i) shifts[26 + i] = shake[i];
  EXPECT_EQ(zeltest::FirstFrameUnlikeAFullRedraw(200, 180, static_cast<int>(shifts.size()),
                                                 [&](int f) { return Frame(t, f, shifts[f].first, shifts[f].second); }),
            "none");
}

TEST(Shake, TheWorldMovesByTheShiftAndTheInterfaceStays) {
  const Textures t;
  const int dx = 3, dy = -2;
  auto draw = [&](int sx, int sy) {
    DrawList l = Frame(t, 0, sx, sy);
    l.items.push_back(Rect(100, 166, 40, 10, 0xff00ff));  // an opaque interface bar at [80, 120) x [161, 171)
    zeltest::Canvas c(200, 180);
    zel::SdlPainter painter(c.renderer());
    painter.Draw(l);
    return c.Pixels();
  };
  const std::vector<uint32_t> rest = draw(0, 0), moved = draw(dx, dy);
  // Away from the window's edges and from the interface (the score, the panel and the bar).
  auto interface = [](int x, int y) {
    return (x >= 115 && x < 185 && y >= 2 && y < 28) || (x >= 8 && x < 72 && y >= 146 && y < 174) ||
           (x >= 78 && x < 122 && y >= 159 && y < 173);
  };
  long worldDiffers = 0, barDiffers = 0;
  for (int y = 8; y < 172; ++y)
    for (int x = 8; x < 192; ++x) {
      const uint32_t now = moved[static_cast<size_t>(y) * 200 + x];
      if (x >= 80 && x < 120 && y >= 161 && y < 171) barDiffers += now != rest[static_cast<size_t>(y) * 200 + x];
      if (!interface(x, y) && !interface(x - dx, y - dy))
        worldDiffers += now != rest[static_cast<size_t>(y - dy) * 200 + (x - dx)];
    }
  EXPECT_EQ(worldDiffers, 0) << "the world shows what it showed at rest, moved by the shift";
  EXPECT_EQ(barDiffers, 0) << "the interface stays where it is";
}

}  // namespace
