// A software renderer on a plain surface, for tests that compare drawn pixels exactly.
#pragma once

#include <SDL.h>

#include <cstdint>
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

}  // namespace zeltest
