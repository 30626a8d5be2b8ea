// Kept copies on the software renderer: a sprite drawn at one size for a few frames is drawn from
// a copy kept at that size, and a tinted one from a copy with its tint in it. What they show is
// what SDL's own scaled, tinted copy shows: exactly when untinted, within SDL's rounding (a step
// or two in 255) when tinted.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/sprite.h"
#include "platform/sdl/sdl_painter.h"
#include "sdl/canvas.h"
#include "sdl/draw_items.h"

namespace {

using zel::Color;
using zel::DrawItem;
using zel::DrawList;
using zeltest::Sprite;

// Uploaded as they are, as the reference below does.
std::shared_ptr<zel::Texture> Bled(std::shared_ptr<zel::Texture> t) {
  t->edgesBled = true;
  return t;
}

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// The list drawn with SDL's own calls: each sprite a scaled, tinted, blended copy.
std::vector<uint32_t> AsSdlDraws(const DrawList& list, int w, int h) {
  zeltest::Canvas c(w, h);
  SDL_Renderer* r = c.renderer();
  SDL_SetRenderDrawColor(r, Byte(list.clearColor.r), Byte(list.clearColor.g), Byte(list.clearColor.b), 255);
  SDL_RenderClear(r);
  for (const DrawItem& d : list.items) {
    const zel::Texture& t = *d.texture;
    SDL_Texture* tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, t.width, t.height);
    SDL_UpdateTexture(tex, nullptr, t.pixels.data(), t.width * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    SDL_SetTextureColorMod(tex, Byte(d.color.r), Byte(d.color.g), Byte(d.color.b));
    SDL_SetTextureAlphaMod(tex, Byte(d.color.a));
    const SDL_FRect dst{d.cx - d.w / 2, d.cy - d.h / 2, d.w, d.h};
    SDL_RenderCopyF(r, tex, nullptr, &dst);
    SDL_DestroyTexture(tex);
  }
  return c.Pixels();
}

int WorstChannel(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  int worst = 0;
  for (size_t i = 0; i < a.size(); ++i)
    for (int shift : {0, 8, 16})
      worst = std::max(worst, std::abs(static_cast<int>((a[i] >> shift) & 0xff) - static_cast<int>((b[i] >> shift) & 0xff)));
  return worst;
}

TEST(KeptCopies, DrawWhatSdlsScaledAndTintedCopiesDraw) {
  const auto translucent = Bled(zeltest::Pattern(16, 12, false));
  const auto opaque = Bled(zeltest::Pattern(20, 20, true));
  struct Case {
    const char* what;
    const zel::Texture* texture;
    float w, h;
    Color tint;
    int worst;  // the largest difference in a colour channel allowed
  } cases[] = {
      {"scaled", translucent.get(), 70, 50, Color::white(), 0},
      {"scaled and opaque", opaque.get(), 90, 70, Color::white(), 0},
      {"faded at its own size", translucent.get(), 16, 12, {1, 1, 1, 0.6f}, 2},
      {"tinted and scaled", translucent.get(), 50, 40, {0.9f, 0.5f, 0.2f, 0.8f}, 2},
      {"opaque, tinted", opaque.get(), 60, 30, {0.3f, 0.8f, 1, 1}, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    DrawList list;
    list.clearColor = Color::rgb(0x203040);
    list.items.push_back(Sprite(k.texture, 50.3f, 40.6f, k.w, k.h, k.tint));
    zeltest::Canvas canvas(100, 80);
    zel::SdlPainter painter(canvas.renderer());
    for (int f = 0; f < 4; ++f) {  // long enough for the size to settle
      painter.Draw(list);
      painter.EndFrame();
    }
    const std::vector<uint32_t> sdl = AsSdlDraws(list, 100, 80);
    EXPECT_LE(WorstChannel(canvas.Pixels(), sdl), k.worst);
  }
}

}  // namespace
