#include "platform/sdl/sdl_layer_cache.h"

#include <algorithm>

namespace zel {

SdlLayerCache::SdlLayerCache(SDL_Renderer* renderer)
    : renderer_(renderer), supported_(renderer && SDL_RenderTargetSupported(renderer) == SDL_TRUE) {}

SdlLayerCache::~SdlLayerCache() {
  for (Level* l : {&base_, &top_})
    if (l->texture) SDL_DestroyTexture(l->texture);
}

int SdlLayerCache::MarginFor(int outW, int outH) { return 8 + std::max(outW, outH) / 64; }

bool SdlLayerCache::EnsureTexture(Level& level, int w, int h) {
  if (level.texture && level.w == w && level.h == h) return true;
  if (level.texture) SDL_DestroyTexture(level.texture);
  const int m = MarginFor(w, h);
  level.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w + 2 * m, h + 2 * m);
  level.w = level.texture ? w : 0;
  level.h = level.texture ? h : 0;
  level.items = 0;
  if (!level.texture) {
    supported_ = false;  // no second try every frame; the list is simply drawn in full
    return false;
  }
  margin_ = m;
  SDL_SetTextureBlendMode(level.texture, SDL_BLENDMODE_NONE);  // opaque: the copy replaces the clear
  return true;
}

SdlLayerCache::Plan SdlLayerCache::Next(const DrawList& list, const ShownFrame& previous, int outW, int outH) {
  size_t same = 0;
  if (previous.known && outW == previous.w && outH == previous.h && list.clearColor == previous.list.clearColor) {
    // The shifted world and the interface above it move apart: a layer holds one or the other.
    size_t n = std::min(list.items.size(), previous.list.items.size());
    if (list.shiftedItems > 0) n = std::min(n, list.shiftedItems);
    while (same < n && previous.Same(same, list, same)) ++same;
  }
  // A level was composed from the previous frame's leading items, so it still holds as long as
  // those are unchanged.
  if (same < top_.items) top_.items = 0;
  if (same < base_.items) {
    base_.items = 0;
    // Next time the base keeps to what outlasted this change; a change near the front is a new
    // picture (another screen, another size), whose run is found afresh.
    baseLimit_ = same >= kMinItems ? same : SIZE_MAX;
  }
  if (same == run_) {
    ++runFrames_;
  } else {
    run_ = same;
    runFrames_ = 1;
  }
  Plan plan;
  if (supported_ && run_ >= kMinItems && runFrames_ >= kSettleFrames && outW > 0 && outH > 0) {
    if (base_.items == 0 && EnsureTexture(base_, outW, outH)) {
      base_.items = std::min(run_, baseLimit_);
      plan.composeBase = plan.compose = true;
    }
    if (base_.items > 0 && run_ > std::max(base_.items, top_.items) && EnsureTexture(top_, outW, outH)) {
      top_.items = run_;
      plan.compose = true;
    }
  }
  plan.base = base_.items;
  plan.cached = top_.items > 0 ? top_.items : base_.items;
  return plan;
}

}  // namespace zel
