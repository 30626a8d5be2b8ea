#include "platform/sdl/sdl_scale_ahead.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#ifndef __EMSCRIPTEN__
#include <thread>
#endif

#include "engine/sprite.h"
#include "platform/sdl/sdl_painter.h"

namespace zel {

namespace {
uint32_t TintByte(float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

bool KeptCopyPlace(const DrawItem& d, SDL_Rect* at, uint32_t* tint) {
  if (d.kind != DrawItem::Kind::Sprite || !d.texture || d.w <= 0 || d.h <= 0 || d.fill < 1 || d.clipped) return false;
  // Whole pixels as the software renderer takes them (it truncates).
  *at = {static_cast<int>(d.cx - d.w / 2), static_cast<int>(d.cy - d.h / 2), static_cast<int>(d.w),
         static_cast<int>(d.h)};
  // A turned sprite is turned from the untinted copy and tinted as SDL turns it.
  *tint = 0xffffffffu;
  if (d.angle == 0)
    *tint = TintByte(d.color.r) << 24 | TintByte(d.color.g) << 16 | TintByte(d.color.b) << 8 | TintByte(d.color.a);
  return at->w > 0 && at->h > 0 &&
         (*tint != 0xffffffffu || at->w != d.texture->width || at->h != d.texture->height);
}

std::vector<ScaledAhead> ScaleAhead(const DrawList& list, const std::function<void()>& alongside) {
  // One copy per texture and size; a texture also drawn some other way keeps its original.
  std::map<std::tuple<const Texture*, int, int>, size_t> wanted;
  std::map<const Texture*, bool> covered;
  std::vector<ScaledAhead> out;
  for (const DrawItem& d : list.items) {
    if (d.kind != DrawItem::Kind::Sprite || !d.texture || d.color.a <= 0) continue;
    const Texture* t = d.texture;
    SDL_Rect at;
    uint32_t tint = 0;
    const size_t size = static_cast<size_t>(t->width) * t->height;
    const bool scalable = KeptCopyPlace(d, &at, &tint) && tint == 0xffffffffu && t->pixels.size() >= size;
    covered.try_emplace(t, true).first->second &= scalable;
    if (!scalable) continue;
    if (wanted.emplace(std::make_tuple(t, at.w, at.h), out.size()).second) {
      ScaledAhead s;
      s.texture = t;
      s.w = at.w;
      s.h = at.h;
      out.push_back(std::move(s));
    }
  }

  for (ScaledAhead& s : out) s.coversTexture = covered[s.texture];
  // Largest first, one at a time, each original let go once its last copy is made: the copies
  // and the originals they replace are never all held at once.
  std::stable_sort(out.begin(), out.end(),
                   [](const ScaledAhead& a, const ScaledAhead& b) { return a.w * a.h > b.w * b.h; });

  // Surfaces are made here, so the scaling thread calls nothing of SDL's but the scaler.
  std::vector<std::vector<uint32_t>> bled(out.size());
  std::vector<SDL_Surface*> from(out.size()), to(out.size());
  for (size_t i = 0; i < out.size(); ++i) {
    ScaledAhead& s = out[i];
    const Texture& t = *s.texture;
    const uint32_t* px = t.pixels.data();
    if (!t.edgesBled) {  // as the upload would give SDL the picture
      bled[i].resize(t.pixels.size());
      BleedTransparentEdges(t.pixels.data(), bled[i].data(), t.width, t.height);
      px = bled[i].data();
    }
    s.opaque = std::all_of(t.pixels.begin(), t.pixels.end(), [](uint32_t p) { return (p >> 24) == 0xff; });
    from[i] = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(px), t.width, t.height, 32, t.width * 4,
                                                 SDL_PIXELFORMAT_ARGB8888);
    // Its pixels are given it just before it is scaled into.
    to[i] = SDL_CreateRGBSurfaceWithFormatFrom(nullptr, s.w, s.h, 32, s.w * 4, SDL_PIXELFORMAT_ARGB8888);
  }
  std::vector<char> scaled(out.size(), 0);
  (void)SDL_HasSSE2();  // SDL works out the processor's features once: here, not on every worker
  auto scale = [&] {
    for (size_t i = 0; i < out.size(); ++i) {
      if (!from[i] || !to[i]) continue;
      out[i].pixels.resize(static_cast<size_t>(out[i].w) * out[i].h);
      to[i]->pixels = out[i].pixels.data();
      scaled[i] = SDL_SoftStretchLinear(from[i], nullptr, to[i], nullptr) == 0;
      const Texture* t = out[i].texture;
      const bool last = std::none_of(out.begin() + static_cast<long>(i) + 1, out.end(),
                                     [t](const ScaledAhead& s) { return s.texture == t; });
      if (scaled[i] && last && out[i].coversTexture) t->ReleasePixels();
    }
  };
#ifdef __EMSCRIPTEN__
  scale();
  if (alongside) alongside();
#else
  std::thread scaler([&scale] {
    scale();
    SDL_TLSCleanup();  // an error SDL noted on this thread would stay behind
  });
  if (alongside) alongside();
  scaler.join();
#endif
  for (size_t i = 0; i < out.size(); ++i) {
    if (from[i]) SDL_FreeSurface(from[i]);
    if (to[i]) SDL_FreeSurface(to[i]);
    if (!scaled[i]) out[i].pixels.clear();  // drawn the usual way
  }
  out.erase(std::remove_if(out.begin(), out.end(), [](const ScaledAhead& s) { return s.pixels.empty(); }), out.end());
  return out;
}

}  // namespace zel
