// The window keeps one copy of each painted image: a lazily painted sprite's pixels are let go
// once uploaded, and painted again if the upload is dropped and the sprite is drawn again.
// Textures that cannot be painted again keep their pixels.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/sprite.h"
#include "platform/sdl/sdl_painter.h"

namespace {

constexpr uint32_t kTeal = 0xff20a0b0u;

struct SurfaceRenderer {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  ~SurfaceRenderer() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  uint32_t At(int x, int y) const {
    return static_cast<const uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x] & 0xffffff;
  }
};

zel::DrawList Showing(const zel::Texture* t) {
  zel::DrawList l;
  l.clearColor = zel::Color::rgb(0);
  if (!t) return l;
  zel::DrawItem d;
  d.kind = zel::DrawItem::Kind::Sprite;
  d.cx = d.cy = 32;
  d.w = d.h = 32;
  d.texture = t;
  l.items.push_back(d);
  return l;
}

TEST(ReleasedPixels, APaintedSpriteIsHeldOnceAndPaintedAgainWhenItsUploadWasDropped) {
  SurfaceRenderer out;
  ASSERT_NE(out.renderer, nullptr) << SDL_GetError();
  int paints = 0;
  zel::Sprite sprite;
  sprite.painter = [&paints] {
    ++paints;
    auto t = std::make_shared<zel::Texture>(8, 8);
    for (auto& p : t->pixels) p = kTeal;
    t->edgesBled = true;
    return t;
  };
  const zel::Texture* tex = sprite.Tex();
  ASSERT_NE(tex, nullptr);
  EXPECT_EQ(tex->pixels.size(), 64u);
  {
    zel::SdlPainter painter(out.renderer);
    painter.Draw(Showing(tex));
    painter.EndFrame();
    EXPECT_EQ(out.At(32, 32), kTeal & 0xffffff);
    EXPECT_TRUE(tex->pixels.empty());
    EXPECT_EQ(tex->width, 8);
    EXPECT_EQ(paints, 1);

    // Long unused, the upload is dropped; drawn again, the picture is painted afresh.
    for (int i = 0; i < 700; ++i) {
      painter.Draw(Showing(nullptr));
      painter.EndFrame();
    }
    EXPECT_EQ(out.At(32, 32), 0u);
    painter.Draw(Showing(tex));
    EXPECT_EQ(out.At(32, 32), kTeal & 0xffffff);
    EXPECT_EQ(paints, 2);
    EXPECT_TRUE(tex->pixels.empty());
  }

  // A texture made directly has no painter behind it and keeps what it holds.
  zel::Texture plain(4, 4);
  for (auto& p : plain.pixels) p = kTeal;
  zel::SdlPainter painter(out.renderer);
  painter.Draw(Showing(&plain));
  EXPECT_EQ(out.At(32, 32), kTeal & 0xffffff);
  EXPECT_EQ(plain.pixels.size(), 16u);
}

}  // namespace
