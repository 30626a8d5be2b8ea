// A software renderer on a plain surface, for tests that compare drawn pixels exactly.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace zeltest {

class Canvas {
 public:
  Canvas(int w, int h)
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer_(surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr) {}
  ~Canvas() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  SDL_Renderer* renderer() const { return renderer_; }
  // The colours, without alpha, row by row.
  std::vector<uint32_t> Pixels() const {
    std::vector<uint32_t> out(static_cast<size_t>(surface_->w) * surface_->h);
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), surface_->w * 4);
    for (auto& p : out) p &= 0xffffff;
    return out;
  }

 private:
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
};

// Where two pictures of width w differ: how many pixels, and the first.
inline std::string Differences(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int w) {
  size_t n = 0, first = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (a[i] != b[i] && n++ == 0) first = i;
  if (n == 0) return "none";
  char s[120];
  std::snprintf(s, sizeof s, "%zu pixels, the first at (%zu, %zu): %06x against %06x", n, first % w, first / w,
                a[first], b[first]);
  return s;
}

}  // namespace zeltest
