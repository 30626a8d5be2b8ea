// Kept copies on the software renderer: a sprite drawn at another size than its picture's, or
// tinted, is drawn from a copy kept at that size with its tint in it; a turned one is turned from
// the untinted copy and tinted as it is drawn. What they show is what SDL's own scaled, tinted
// (and turned) copy shows: exactly when untinted or turned, within SDL's rounding (a step or two
// in 255) when the tint is in the copy.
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

// The canvas's renderer, cleared to the list's colour.
SDL_Renderer* Cleared(zeltest::Canvas& c, const DrawList& list) {
  SDL_Renderer* r = c.renderer();
  SDL_SetRenderDrawColor(r, Byte(list.clearColor.r), Byte(list.clearColor.g), Byte(list.clearColor.b), 255);
  SDL_RenderClear(r);
  return r;
}

// The item's sprite uploaded as it is, scaled linearly, with the item's tint set on it.
SDL_Texture* TintedSource(SDL_Renderer* r, const DrawItem& d) {
  const zel::Texture& t = *d.texture;
  SDL_Texture* tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, t.width, t.height);
  SDL_UpdateTexture(tex, nullptr, t.pixels.data(), t.width * 4);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  SDL_SetTextureColorMod(tex, Byte(d.color.r), Byte(d.color.g), Byte(d.color.b));
  SDL_SetTextureAlphaMod(tex, Byte(d.color.a));
  return tex;
}

// The list drawn with SDL's own calls: each sprite a scaled, tinted, blended copy.
std::vector<uint32_t> AsSdlDraws(const DrawList& list, int w, int h) {
  zeltest::Canvas c(w, h);
  SDL_Renderer* r = Cleared(c, list);
  for (const DrawItem& d : list.items) {
    SDL_Texture* tex = TintedSource(r, d);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    const SDL_FRect dst{d.cx - d.w / 2, d.cy - d.h / 2, d.w, d.h};
    const SDL_FPoint centre{d.w / 2, d.h / 2};
    SDL_RenderCopyExF(r, tex, nullptr, &dst, d.angle, &centre, SDL_FLIP_NONE);
    SDL_DestroyTexture(tex);
  }
  return c.Pixels();
}

// The list drawn as SDL would draw a copy made with the tint in it: each sprite stretched with
// its tint into a texture of its size in one call, then that texture blended plainly.
std::vector<uint32_t> AsTintedCopies(const DrawList& list, int w, int h) {
  zeltest::Canvas c(w, h);
  SDL_Renderer* r = Cleared(c, list);
  for (const DrawItem& d : list.items) {
    SDL_Texture* tex = TintedSource(r, d);
    const int cw = static_cast<int>(d.w), ch = static_cast<int>(d.h);
    SDL_Texture* copy = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, cw, ch);
    SDL_SetRenderTarget(r, copy);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(r, tex, nullptr, nullptr);
    SDL_SetRenderTarget(r, nullptr);
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    const SDL_Rect at{static_cast<int>(d.cx - d.w / 2), static_cast<int>(d.cy - d.h / 2), cw, ch};
    SDL_RenderCopy(r, copy, nullptr, &at);
    SDL_DestroyTexture(copy);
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
    float cx, w, h;
    Color tint;
    float angle = 0;
    int worst = 0;  // the largest difference in a colour channel allowed
  } cases[] = {
      {"scaled", translucent.get(), 50.3f, 70, 50, Color::white()},
      {"scaled and opaque", opaque.get(), 50.3f, 90, 70, Color::white()},
      {"opaque, tinted", opaque.get(), 50.3f, 60, 30, {0.3f, 0.8f, 1, 1}},
      // A tint in the copy is blended plainly, which rounds a step or two apart from SDL's tinted blend.
      {"faded at its own size", translucent.get(), 50.3f, 16, 12, {1, 1, 1, 0.6f}, 0, 2},
      {"tinted and scaled", translucent.get(), 50.3f, 50, 40, {0.9f, 0.5f, 0.2f, 0.8f}, 0, 2},
      {"coloured", translucent.get(), 50.3f, 50, 40, {0.9f, 0.5f, 0.2f, 1}, 0, 2},
      {"opaque, faded", opaque.get(), 50.3f, 60, 30, {1, 1, 1, 0.45f}, 0, 2},
      // Past the window's edge SDL scales into a scratch surface first, then blends it.
      {"tinted, past the edge", translucent.get(), 92.6f, 40, 30, {0.7f, 1, 0.4f, 0.7f}, 0, 2},
      // A turned sprite is turned from the copy (SDL scales the original first, then turns it).
      {"a quarter turn, faded", translucent.get(), 50.3f, 70, 14, {1, 1, 1, 0.55f}, -90},
      {"turned a little, tinted", translucent.get(), 50.3f, 45, 30, {0.2f, 0.9f, 0.5f, 0.8f}, 33},
      {"opaque, half a turn", opaque.get(), 50.3f, 50, 26, Color::white(), 180},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    DrawList list;
    list.clearColor = Color::rgb(0x203040);
    list.items.push_back(Sprite(k.texture, k.cx, 40.6f, k.w, k.h, k.tint));
    list.items.back().angle = k.angle;
    zeltest::Canvas canvas(100, 80);
    zel::SdlPainter painter(canvas.renderer());
    for (int f = 0; f < 4; ++f) {  // long enough for the size to settle
      painter.Draw(list);
      painter.EndFrame();
    }
    const std::vector<uint32_t> sdl = AsSdlDraws(list, 100, 80);
    if (k.worst == 0) {
      EXPECT_EQ(zeltest::Differences(canvas.Pixels(), sdl, 100), "none");
    } else {
      EXPECT_LE(WorstChannel(canvas.Pixels(), sdl), k.worst);
      // The copy is tinted from the untinted one, which gives what one tinted stretch gives.
      EXPECT_EQ(zeltest::Differences(canvas.Pixels(), AsTintedCopies(list, 100, 80), 100), "none");
    }
  }
}

// A fade changes the tint and a burst the size every frame: each frame shows what SDL's own
// tinted, scaled copy shows, within its rounding.
TEST(KeptCopies, AFadeAndABurstDrawEveryStepAsSdlDoes) {
  const auto picture = Bled(zeltest::Pattern(16, 12, false));
  zeltest::Canvas canvas(100, 80);
  zel::SdlPainter painter(canvas.renderer());
  for (int f = 0; f < 8; ++f) {
    SCOPED_TRACE(f);
    DrawList list;
    list.items.push_back(Sprite(picture.get(), 24.5f, 22.2f, 36, 27, 1.0f - 0.11f * static_cast<float>(f)));
    const float grown = 24 + 3.3f * static_cast<float>(f);  // apart from the first, so no roundings add up
    list.items.push_back(Sprite(picture.get(), 72.2f, 54.7f, grown, grown, {0.4f, 0.9f, 1, 0.9f - 0.1f * static_cast<float>(f)}));
    painter.Draw(list);
    painter.EndFrame();
    EXPECT_LE(WorstChannel(canvas.Pixels(), AsSdlDraws(list, 100, 80)), 2);
  }
}

}  // namespace
