// Changed areas: a frame redraws only where its list paints differently from the one on screen,
// and the picture stays exactly what a full redraw gives, through moves, new and vanished items,
// changed order, text, cut, turned and clipped sprites, and sprites settling into kept sizes.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/sprite.h"
#include "platform/sdl/sdl_damage.h"
#include "platform/sdl/sdl_painter.h"
#include "sdl/canvas.h"
#include "sdl/draw_items.h"
#include "sdl/redraw_check.h"

namespace {

using zel::Color;
using zel::DrawItem;
using zel::DrawList;
using zel::ScreenBox;
using zel::SdlDamage;

using zeltest::Rect;
using zeltest::Sprite;

// A list of rectangles, each given by its box; the box list to hand SdlDamage beside it.
struct Boxed {
  DrawList list;
  std::vector<ScreenBox> boxes;
  Boxed& Add(ScreenBox b, unsigned colour = 0x808080) {
    list.items.push_back(Rect((b.x0 + b.x1) / 2.0f, (b.y0 + b.y1) / 2.0f, float(b.x1 - b.x0), float(b.y1 - b.y0), colour));
    boxes.push_back(b);
    return *this;
  }
};

// The damage pass as the painter runs it: each frame compared with the one shown, then shown.
struct Screen {
  SdlDamage damage;
  zel::ShownFrame shown;
  const SdlDamage::Result& Next(const DrawList& list, const std::vector<ScreenBox>& boxes, int w, int h,
                                bool keepsFrame = true) {
    const SdlDamage::Result& r = damage.Next(list, shown, boxes, w, h, keepsFrame);
    shown.Remember(list, w, h);
    damage.Remember(boxes);
    return r;
  }
  void Forget() { damage.Forget(); }
};

std::string Show(const SdlDamage::Result& r) {
  if (r.full) return "full";
  std::string s;
  for (const ScreenBox& b : r.areas)
    s += "[" + std::to_string(b.x0) + "," + std::to_string(b.y0) + " " + std::to_string(b.x1) + "," +
         std::to_string(b.y1) + "]";
  return s.empty() ? "none" : s;
}

TEST(Damage, OnlyTheBoxesOfUnmatchedItemsAreRedrawn) {
  const ScreenBox a{0, 0, 20, 20}, b{100, 100, 120, 120}, c{200, 0, 230, 30}, d{0, 200, 10, 210};
  const ScreenBox overB{110, 110, 140, 140};
  Boxed base;
  base.Add(a).Add(b).Add(c);
  struct Case {
    const char* what;
    Boxed next;
    std::string expected;
  };
  Boxed moved = base;
  moved.list.items[1].cx += 5;
  moved.boxes[1] = {105, 100, 125, 120};
  Boxed inserted;
  inserted.Add(a).Add(d).Add(b).Add(c);
  Boxed removed;
  removed.Add(a).Add(c);
  Boxed twoApart = base;
  twoApart.list.items[0].color = Color::rgb(0xff0000);
  twoApart.list.items[2].color = Color::rgb(0x00ff00);
  Boxed cleared = base;
  cleared.list.clearColor = Color::rgb(0x123456);
  Boxed big = base;
  big.Add({0, 0, 300, 280});
  Case cases[] = {
      {"the same list", base, "none"},
      {"one item moved: where it was and where it is", moved, "[100,100 125,120]"},
      {"an item put in between", inserted, "[0,200 10,210]"},
      {"an item gone", removed, "[100,100 120,120]"},
      {"two changes far apart", twoApart, "[0,0 20,20][200,0 230,30]"},
      {"another clear colour", cleared, "full"},
      {"most of the window", big, "full"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Screen damage;
    EXPECT_EQ(Show(damage.Next(base.list, base.boxes, 300, 300)), "full") << "the first frame";
    EXPECT_EQ(Show(damage.Next(k.next.list, k.next.boxes, 300, 300)), k.expected);
  }
  // Two overlapping items in the other order: either may count as the one that moved, and the
  // overlap, the only place that paints differently, is redrawn either way.
  Boxed stacked, restacked;
  stacked.Add(a).Add(b, 0xff0000).Add(overB, 0x0000ff);
  restacked.Add(a).Add(overB, 0x0000ff).Add(b, 0xff0000);
  Screen damage;
  damage.Next(stacked.list, stacked.boxes, 300, 300);
  const SdlDamage::Result& r = damage.Next(restacked.list, restacked.boxes, 300, 300);
  ASSERT_EQ(r.areas.size(), 1u) << Show(r);
  EXPECT_TRUE(r.areas[0].Contains({110, 110, 120, 120})) << Show(r);
}

TEST(Damage, ANewSizeOrAForgottenScreenDrawsEverything) {
  Boxed base;
  base.Add({0, 0, 20, 20});
  Screen damage;
  damage.Next(base.list, base.boxes, 300, 300);
  EXPECT_TRUE(damage.Next(base.list, base.boxes, 300, 300).unchanged());
  EXPECT_TRUE(damage.Next(base.list, base.boxes, 320, 300).full);
  EXPECT_TRUE(damage.Next(base.list, base.boxes, 320, 300).unchanged());
  damage.Forget();
  EXPECT_TRUE(damage.Next(base.list, base.boxes, 320, 300).full);
}

// A target that does not keep its frame (a GPU renderer's) is drawn in full on any change, so
// the pass only says whether there is one, without boxes.
TEST(Damage, WithoutAKeptFrameOnlyWhetherAnythingChangedIsSaid) {
  Boxed base;
  base.Add({0, 0, 20, 20}).Add({100, 100, 120, 120});
  Boxed moved = base;
  moved.list.items[1].cx += 5;
  const std::vector<ScreenBox> none;
  Screen damage;
  EXPECT_TRUE(damage.Next(base.list, none, 300, 300, false).full);
  EXPECT_TRUE(damage.Next(base.list, none, 300, 300, false).unchanged());
  const SdlDamage::Result& r = damage.Next(moved.list, none, 300, 300, false);
  EXPECT_TRUE(r.full);
  EXPECT_TRUE(r.areas.empty());
  EXPECT_TRUE(damage.Next(moved.list, none, 300, 300, false).unchanged());
}

TEST(Damage, ATextureAtAReusedAddressIsAChange) {
  auto first = std::make_unique<zel::Texture>(4, 4);
  Boxed frame;
  frame.Add({0, 0, 20, 20});
  frame.list.items[0].kind = DrawItem::Kind::Sprite;
  frame.list.items[0].texture = first.get();
  Screen damage;
  damage.Next(frame.list, frame.boxes, 100, 100);
  first->id += 1000;  // as if freed and another texture made at the same address
  EXPECT_EQ(Show(damage.Next(frame.list, frame.boxes, 100, 100)), "[0,0 20,20]");
}

std::shared_ptr<zel::Texture> Gradient(int w, int h, uint32_t blue) {
  auto t = std::make_shared<zel::Texture>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      t->pixels[static_cast<size_t>(y) * w + x] =
          (static_cast<uint32_t>(96 + x * 5 % 160) << 24) | (x * 7u % 256 << 16) | (y * 5u % 256 << 8) | blue;
  return t;
}

// Frame f of a small game-like screen: a scaled background, a board of tiles, then things that
// move, appear, turn, fill and change text over it.
DrawList Scene(int f, const zel::Texture* bg, const zel::Texture* tile, const zel::Texture* piece) {
  DrawList l;
  l.clearColor = Color::rgb(0x101018);
  l.items.push_back(Sprite(bg, 100, 90, 200, 180));
  for (int i = 0; i < 5; ++i) l.items.push_back(Sprite(tile, 30 + 35 * i, 70, 30, 30, 0.8f));
  // Still things the piece passes over: a part-filled bar and a sprite inside a mask.
  DrawItem track = Sprite(tile, 100, 72, 180, 10, 0.9f);
  track.fill = 0.7f;
  l.items.push_back(track);
  DrawItem window = Sprite(bg, 150, 65, 45, 35);
  window.clipped = true;
  window.clip = {131.5f, 55, 37, 21};
  l.items.push_back(window);
  DrawItem shade = Rect(60, 75, 40, 20, 0x40c040, 0.5f);
  shade.clipped = true;
  shade.clip = {45, 68, 25, 20};
  l.items.push_back(shade);
  // A piece dragged across the board, over and past the tiles.
  l.items.push_back(Sprite(piece, 20 + 9 * f, 60 + (f % 7) * 3, 27, 27));
  // Every few frames a block settles on the board (an item put in the middle of the list).
  for (int k = 0; k < f / 6; ++k) l.items.insert(l.items.begin() + 9, Sprite(piece, 30 + 35 * k, 70, 26, 26));
  // A bar filling from the left, drawn cut from a scaled sprite.
  DrawItem bar = Sprite(tile, 100, 150, 160, 12);
  bar.fill = (f % 10 + 1) / 10.0f;
  l.items.push_back(bar);
  // A turning star, and one that sits still beside it.
  DrawItem star = Sprite(piece, 160, 120, 24, 24);
  star.angle = 12.0f * f;
  l.items.push_back(star);
  DrawItem still = Sprite(piece, 130, 118, 22, 22);
  still.angle = 30;
  l.items.push_back(still);
  // A sprite shown only inside a mask, the mask sliding.
  DrawItem masked = Sprite(bg, 60, 120, 40, 40);
  masked.clipped = true;
  masked.clip = {static_cast<float>(40 + f % 5), 105, 30, 25};
  l.items.push_back(masked);
  // A score that changes now and then, and a panel that fades in late.
  DrawItem score;
  score.kind = DrawItem::Kind::Text;
  score.text = std::to_string(10 * (f / 4));
  score.cx = 40;
  score.cy = 20;
  score.w = 70;
  score.h = 24;
  score.fontPx = 18;
  score.align = zel::TextAlign::Left;
  l.items.push_back(score);
  if (f >= 20) {
    DrawItem panel = Rect(120, 100, 90, 60, 0x2f3670, std::min(1.0f, (f - 19) * 0.2f));
    panel.cornerRadius = 8;
    l.items.push_back(panel);
  }
  return l;
}

TEST(Damage, PartialRedrawsPaintExactlyWhatAFullRedrawPaints) {
  const auto bg = Gradient(50, 40, 0x30);
  for (auto& p : bg->pixels) p |= 0xff000000u;  // opaque: copied, not blended
  const auto tile = Gradient(16, 16, 0x90);
  const auto piece = Gradient(12, 12, 0xe0);
  EXPECT_EQ(zeltest::FirstFrameUnlikeAFullRedraw(200, 180, 30,
                                                 [&](int f) { return Scene(f, bg.get(), tile.get(), piece.get()); }),
            "none");
}

TEST(Damage, AnUnchangedFrameDrawsNothingAndAChangedOneOnlyItsArea) {
  const auto bg = Gradient(50, 40, 0x30);
  zeltest::Canvas canvas(200, 180);
  zel::SdlPainter painter(canvas.renderer());
  DrawList list;
  list.items.push_back(Sprite(bg.get(), 100, 90, 200, 180));
  list.items.push_back(Rect(50, 50, 20, 20, 0xff0000));
  EXPECT_TRUE(painter.DrawNext(list, true, false));  // the first frame
  painter.EndFrame();
  EXPECT_FALSE(painter.DrawNext(list, true, false));
  EXPECT_TRUE(painter.DrawNext(list, true, true)) << "asked to draw in full";
  painter.EndFrame();
  // Paint a mark far from the change behind the painter's back: a partial redraw keeps it.
  SDL_SetRenderDrawColor(canvas.renderer(), 0, 255, 0, 255);
  const SDL_Rect mark{180, 160, 4, 4};
  SDL_RenderFillRect(canvas.renderer(), &mark);
  list.items[1].cx += 3;
  EXPECT_TRUE(painter.DrawNext(list, true, false));
  EXPECT_EQ(canvas.Pixels()[161 * 200 + 181], 0x00ff00u);
  // The moved box is drawn at its new place (x 43 to 63), and the strip it left is background.
  EXPECT_EQ(canvas.Pixels()[50 * 200 + 60], 0xff0000u);
  EXPECT_NE(canvas.Pixels()[50 * 200 + 41], 0xff0000u);
  // Without a kept frame the same change draws everything, and the mark is gone.
  list.items[1].cx += 3;
  EXPECT_TRUE(painter.DrawNext(list, false, false));
  EXPECT_NE(canvas.Pixels()[161 * 200 + 181], 0x00ff00u);
}

}  // namespace
