// What the window draws for each kind of item, read back from screenshots: rectangles (plain,
// rounded, cut by a fill), tinted, turned, clipped and cut sprites, aligned text, and the order.
#include <gtest/gtest.h>

#include <memory>

#include "engine/sprite.h"
#include "platform/sdl/sdl_painter.h"
#include "sdl/draw_items.h"
#include "sdl/sdl_fixture.h"

namespace {

using zel::Color;
using zel::DrawItem;
using zel::DrawList;
using zeltest::Picture;
using zeltest::WindowTest;

constexpr uint32_t kClear = 0x000000;

DrawList Empty() {
  DrawList l;
  l.clearColor = Color::rgb(kClear);
  return l;
}

using zeltest::Rect;
using zeltest::Sprite;

std::shared_ptr<zel::Texture> Solid(int w, int h, uint32_t argb) {
  auto t = std::make_shared<zel::Texture>(w, h);
  for (auto& p : t->pixels) p = argb;
  return t;
}

DrawItem Label(const char* text, float cx, float cy, float w, zel::TextAlign align) {
  DrawItem d;
  d.kind = DrawItem::Kind::Text;
  d.text = text;
  d.cx = cx;
  d.cy = cy;
  d.w = w;
  d.h = 60;
  d.fontPx = 40;
  d.align = align;
  return d;
}

// Whether any pixel of the row segment [x0, x1) differs from the clear colour.
bool Inked(const Picture& p, int x0, int x1, int y0, int y1) {
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (p.at(x, y) != kClear) return true;
  return false;
}

TEST_F(WindowTest, RectanglesFillTheirBoxInTheirColour) {
  DrawList l = Empty();
  l.clearColor = Color::rgb(0x102030);
  l.items.push_back(Rect(100, 100, 60, 40, 0xff0000));
  const Picture p(*window, l, dir / "rect.png");
  EXPECT_EQ(p.at(100, 100), 0xff0000u);
  EXPECT_EQ(p.at(71, 81), 0xff0000u);   // just inside the corner
  EXPECT_EQ(p.at(68, 100), 0x102030u);  // just outside the left edge
  EXPECT_EQ(p.at(100, 122), 0x102030u);
  EXPECT_EQ(p.width(), static_cast<int>(window->ScreenSize().x));
}

TEST_F(WindowTest, RoundedCornersLeaveTheCornerEmpty) {
  DrawList l = Empty();
  DrawItem r = Rect(200, 200, 100, 60, 0x00ff00);
  r.cornerRadius = 20;
  l.items.push_back(r);
  const Picture p(*window, l, dir / "rounded.png");
  EXPECT_EQ(p.at(151, 171), kClear);      // the very corner
  EXPECT_EQ(p.at(200, 171), 0x00ff00u);   // the top edge between the corners
  EXPECT_EQ(p.at(151, 200), 0x00ff00u);   // the left edge between the corners
  EXPECT_EQ(p.at(200, 200), 0x00ff00u);
}

TEST_F(WindowTest, AFillCutsFromTheLeft) {
  DrawList l = Empty();
  DrawItem r = Rect(200, 100, 200, 40, 0x0000ff);  // x 100..300
  r.fill = 0.25f;                                  // x 100..150
  l.items.push_back(r);
  auto tex = Solid(8, 8, 0xffffffff);
  DrawItem s = Sprite(tex.get(), 200, 300, 200, 40);
  s.fill = 0.5f;  // x 100..200
  l.items.push_back(s);
  const Picture p(*window, l, dir / "fill.png");
  EXPECT_EQ(p.at(110, 100), 0x0000ffu);
  EXPECT_EQ(p.at(160, 100), kClear);
  EXPECT_EQ(p.at(150, 300), 0xffffffu);
  EXPECT_EQ(p.at(250, 300), kClear);
}

TEST_F(WindowTest, SpritesAreTintedAndFaded) {
  auto white = Solid(16, 16, 0xffffffff);
  DrawList l = Empty();
  l.items.push_back(Sprite(white.get(), 50, 50, 40, 40, Color::rgb(0x00ff00)));
  l.items.push_back(Sprite(white.get(), 150, 50, 40, 40, Color{1, 1, 1, 0.5f}));
  l.items.push_back(Sprite(white.get(), 250, 50, 40, 40, Color{1, 0, 0, 0}));  // invisible
  const Picture p(*window, l, dir / "tint.png");
  EXPECT_EQ(p.at(50, 50), 0x00ff00u);
  const uint32_t half = p.at(150, 50);
  EXPECT_NEAR(static_cast<int>(half & 0xff), 128, 2);
  EXPECT_EQ(half & 0xff, (half >> 16) & 0xff);
  EXPECT_EQ(p.at(250, 50), kClear);
}

TEST_F(WindowTest, TurnedSpritesTurnClockwiseAboutTheirCentre) {
  // A wide bar with its right half red: turned 90 degrees clockwise, the red half points down.
  auto bar = std::make_shared<zel::Texture>(40, 10);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 40; ++x) bar->pixels[y * 40 + x] = x < 20 ? 0xffffffffu : 0xffff0000u;
  DrawList l = Empty();
  DrawItem d = Sprite(bar.get(), 200, 200, 160, 40);
  d.angle = 90;
  l.items.push_back(d);
  const Picture p(*window, l, dir / "turn.png");
  EXPECT_EQ(p.at(200, 250), 0xff0000u);  // below the centre
  EXPECT_EQ(p.at(200, 150), 0xffffffu);  // above it
  EXPECT_EQ(p.at(260, 200), kClear);     // the bar no longer reaches sideways
}

TEST_F(WindowTest, ClippedSpritesShowOnlyInsideTheClip) {
  auto white = Solid(16, 16, 0xffffffff);
  DrawList l = Empty();
  DrawItem d = Sprite(white.get(), 200, 200, 100, 100);  // 150..250
  d.clipped = true;
  d.clip = {150, 150, 50, 100};  // the left half
  l.items.push_back(d);
  l.items.push_back(Sprite(white.get(), 200, 400, 100, 100));  // the clip ends with its item
  const Picture p(*window, l, dir / "clip.png");
  EXPECT_EQ(p.at(170, 200), 0xffffffu);
  EXPECT_EQ(p.at(230, 200), kClear);
  EXPECT_EQ(p.at(230, 400), 0xffffffu);
}

TEST_F(WindowTest, LaterItemsDrawOnTop) {
  DrawList l = Empty();
  l.items.push_back(Rect(100, 100, 80, 80, 0xff0000));
  l.items.push_back(Rect(120, 100, 80, 80, 0x0000ff));
  const Picture p(*window, l, dir / "order.png");
  EXPECT_EQ(p.at(70, 100), 0xff0000u);
  EXPECT_EQ(p.at(110, 100), 0x0000ffu);
}

TEST_F(WindowTest, TextIsAlignedInItsBoxAndCentredVertically) {
  // Boxes are 300 wide, from x 50 to 350, centred on y 100, 250 and 400.
  DrawList l = Empty();
  l.items.push_back(Label("Score", 200, 100, 300, zel::TextAlign::Left));
  l.items.push_back(Label("Score", 200, 250, 300, zel::TextAlign::Center));
  l.items.push_back(Label("Score", 200, 400, 300, zel::TextAlign::Right));
  const Picture p(*window, l, dir / "text.png");
  EXPECT_TRUE(Inked(p, 50, 100, 80, 120));    // left: ink at the left end
  EXPECT_FALSE(Inked(p, 250, 350, 80, 120));
  EXPECT_TRUE(Inked(p, 170, 230, 230, 270));  // centre: ink in the middle only
  EXPECT_FALSE(Inked(p, 50, 120, 230, 270));
  EXPECT_FALSE(Inked(p, 280, 350, 230, 270));
  EXPECT_TRUE(Inked(p, 300, 350, 380, 420));  // right: ink at the right end
  EXPECT_FALSE(Inked(p, 50, 150, 380, 420));
  EXPECT_FALSE(Inked(p, 0, 450, 125, 225));   // nothing spills far above or below a line
}

TEST(Painting, TransparentEdgesTakeTheColourOfTheirNeighbours) {
  // Three pixels: opaque red, transparent black, transparent black.
  const uint32_t in[3] = {0xffff0000u, 0x00000000u, 0x00000000u};
  uint32_t out[3];
  zel::BleedTransparentEdges(in, out, 3, 1);
  EXPECT_EQ(out[0], 0xffff0000u);
  EXPECT_EQ(out[1], 0x00ff0000u);  // red, still fully transparent
  EXPECT_EQ(out[2], 0x00000000u);  // no visible neighbour: unchanged
}

TEST(Painting, RoundedRectangleCoverage) {
  EXPECT_FLOAT_EQ(zel::RoundedRectCoverage(50, 20, 100, 40, 10), 1);  // the middle
  EXPECT_FLOAT_EQ(zel::RoundedRectCoverage(0, 0, 100, 40, 10), 0);    // the cut-off corner
  EXPECT_FLOAT_EQ(zel::RoundedRectCoverage(0, 20, 100, 40, 10), 1);   // the straight left edge
  const float edge = zel::RoundedRectCoverage(0, 6, 100, 40, 10);     // on the arc
  EXPECT_GT(edge, 0);
  EXPECT_LT(edge, 1);
  EXPECT_FLOAT_EQ(zel::RoundedRectCoverage(0, 0, 10, 10, 50), 0);     // a radius too large is a circle
  EXPECT_FLOAT_EQ(zel::RoundedRectCoverage(5, 5, 10, 10, 50), 1);
}

}  // namespace
