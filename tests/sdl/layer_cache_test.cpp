// Static layers: the unchanged leading items of the draw list are composed once into a texture
// and the picture stays exactly what a full redraw gives, while things move on top, when a
// leading item changes and when the output changes size.
#include <SDL.h>
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <vector>

#include "engine/sprite.h"
#include "platform/sdl/sdl_layer_cache.h"
#include "platform/sdl/sdl_painter.h"
#include "sdl/canvas.h"
#include "sdl/draw_items.h"

namespace {

using zel::Color;
using zel::DrawItem;
using zel::DrawList;
using zel::SdlLayerCache;

using zeltest::Canvas;

using zeltest::Rect;

std::shared_ptr<zel::Texture> Gradient(int w, int h) {
  auto t = std::make_shared<zel::Texture>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      t->pixels[static_cast<size_t>(y) * w + x] = (static_cast<uint32_t>(128 + x) << 24) | (x * 4u << 16) | (y * 4u << 8) | 0x40u;
  return t;
}

// A board-like scene: a scaled background sprite, a translucent frame, rounded tiles, then one
// piece that moves by `step` and a text-free score bar.
DrawList Frame(const zel::Texture* background, int step, unsigned frameColour = 0x335577) {
  DrawList l;
  l.clearColor = Color::rgb(0x101018);
  DrawItem bg = Rect(80, 60, 160, 120, 0xffffff);
  bg.kind = DrawItem::Kind::Sprite;
  bg.texture = background;
  l.items.push_back(bg);
  l.items.push_back(Rect(80, 60, 100, 100, frameColour, 0.6f));
  for (int i = 0; i < 4; ++i) {
    DrawItem tile = Rect(50 + 20 * i, 60, 16, 16, 0x8899aa, 0.8f);
    tile.cornerRadius = 4;
    l.items.push_back(tile);
  }
  l.items.push_back(Rect(30 + 7 * step, 40 + 3 * step, 18, 18, 0xee4411, 0.9f));
  l.items.push_back(Rect(80, 10, 120 * (step % 5 + 1) / 5.0f, 6, 0x44ee11));
  return l;
}

std::vector<uint32_t> FullRedraw(const DrawList& list, int w, int h) {
  Canvas c(w, h);
  zel::SdlPainter painter(c.renderer());
  painter.Draw(list, /*useLayers=*/false);
  return c.Pixels();
}

TEST(LayerCache, ComposesTheUnchangedLeadEachTimeItSettlesAndKeepsThePictureExact) {
  const auto background = Gradient(32, 24);
  const auto otherBackground = Gradient(24, 32);
  Canvas canvas(160, 120);
  ASSERT_NE(canvas.renderer(), nullptr) << SDL_GetError();
  zel::SdlPainter painter(canvas.renderer());
  // Frames 0-11 move the piece; 12-13 change the frame's colour (a leading item); 14-19 move on
  // over a different background texture.
  for (int f = 0; f < 20; ++f) {
    const zel::Texture* bg = f < 14 ? background.get() : otherBackground.get();
    const DrawList list = Frame(bg, f, f == 12 || f == 13 ? 0x775533 : 0x335577);
    painter.Draw(list, /*useLayers=*/true);
    painter.EndFrame();
    ASSERT_EQ(canvas.Pixels(), FullRedraw(list, 160, 120)) << "frame " << f;
  }
}

TEST(LayerCache, PlansTheLeadingRunOnceItHasHeldForTheSettlingFrames) {
  const auto background = Gradient(32, 24);
  Canvas canvas(160, 120);
  SdlLayerCache cache(canvas.renderer());
  zel::ShownFrame shown;  // the frame drawn before, as the painter keeps it
  const size_t lead = 6;  // background, frame, four tiles
  struct Step {
    int piece;
    unsigned frameColour;
    int width;
    size_t cached;
    bool compose;
  };
  const int settle = SdlLayerCache::kSettleFrames;
  std::vector<Step> steps;
  for (int f = 0; f <= settle; ++f) steps.push_back({f, 0x335577, 160, f == settle ? lead : 0, f == settle});
  steps.push_back({settle + 1, 0x335577, 160, lead, false});  // reused
  steps.push_back({settle + 2, 0x775533, 160, 0, false});  // the frame changed: the texture is stale
  // The new frame colour settles, then the lead is composed again.
  for (int f = 1; f <= settle; ++f) steps.push_back({settle + 2 + f, 0x775533, 160, f == settle ? lead : 0, f == settle});
  steps.push_back({20, 0x775533, 120, 0, false});  // another output size
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& s = steps[i];
    const DrawList frame = Frame(background.get(), s.piece, s.frameColour);
    const SdlLayerCache::Plan plan = cache.Next(frame, shown, s.width, 120);
    shown.Remember(frame, s.width, 120);
    EXPECT_EQ(plan.cached, s.cached) << "step " << i;
    EXPECT_EQ(plan.compose, s.compose) << "step " << i;
  }
}

}  // namespace

// The two levels: a change inside the top keeps the base (the frames after it still copy it), and
// a change inside the base keeps the next base to what outlasted it.
TEST(LayerCache, AChangeAboveTheBaseKeepsItAndABrokenBaseShrinksToWhatHeld) {
  const auto background = Gradient(32, 24);
  Canvas canvas(160, 120);
  SdlLayerCache cache(canvas.renderer());
  zel::ShownFrame shown;  // the frame drawn before, as the painter keeps it
  // Background, frame and four tiles (items 0-5), a piece (6) and a bar (7).
  auto list = [&](int piece, unsigned tile) {
    DrawList l = Frame(background.get(), 0);
    l.items[6].cx = 30.0f + 7 * piece;
    l.items[3].color = Color::rgb(tile);
    return l;
  };
  struct Step {
    int piece;
    unsigned tile;
    size_t cached, base;
    bool compose, composeBase;
  };
  const Step steps[] = {
      {0, 0x8899aa, 0, 0, false, false},  // the first frame has nothing to compare with
      {0, 0x8899aa, 0, 0, false, false},
      {0, 0x8899aa, 0, 0, false, false},
      {0, 0x8899aa, 8, 8, true, true},    // settled: everything still is the base
      {1, 0x8899aa, 0, 0, false, false},  // the piece moves inside it: the base is stale
      {2, 0x8899aa, 0, 0, false, false},
      {3, 0x8899aa, 6, 6, true, true},    // moving all the while: the base keeps to what held
      {3, 0x8899aa, 6, 6, false, false},  // the piece stops
      {3, 0x8899aa, 6, 6, false, false},
      {3, 0x8899aa, 8, 6, true, false},   // and settles into the top, composed over the base
      {4, 0x8899aa, 6, 6, false, false},  // it moves again: the base is still good at once
      {4, 0x445566, 0, 0, false, false},  // a tile changes: the base is stale
      {4, 0x445566, 0, 0, false, false},
      {4, 0x445566, 0, 0, false, false},
      {4, 0x445566, 8, 3, true, true},    // base up to that tile, the rest in the top
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    const Step& s = steps[i];
    const DrawList frame = list(s.piece, s.tile);
    const SdlLayerCache::Plan plan = cache.Next(frame, shown, 160, 120);
    shown.Remember(frame, 160, 120);
    EXPECT_EQ(plan.cached, s.cached) << "step " << i;
    EXPECT_EQ(plan.base, s.base) << "step " << i;
    EXPECT_EQ(plan.compose, s.compose) << "step " << i;
    EXPECT_EQ(plan.composeBase, s.composeBase) << "step " << i;
  }
}
