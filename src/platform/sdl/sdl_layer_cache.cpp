#include "platform/sdl/sdl_layer_cache.h"

#include <algorithm>

#include "engine/sprite.h"

namespace zel {

namespace {
uint64_t TextureId(const DrawItem& d) { return d.texture ? d.texture->id : 0; }
}  // namespace

bool SameDrawItem(const DrawItem& a, const DrawItem& b) {
  return a.kind == b.kind && a.texture == b.texture && a.cx == b.cx && a.cy == b.cy && a.w == b.w && a.h == b.h &&
         a.angle == b.angle && a.color == b.color && a.clipped == b.clipped &&
         (!a.clipped || (a.clip.x == b.clip.x && a.clip.y == b.clip.y && a.clip.w == b.clip.w && a.clip.h == b.clip.h)) &&
         a.fill == b.fill && a.cornerRadius == b.cornerRadius && a.fontPx == b.fontPx && a.align == b.align &&
         a.bold == b.bold && a.text == b.text;
}

SdlLayerCache::SdlLayerCache(SDL_Renderer* renderer)
    : renderer_(renderer), supported_(renderer && SDL_RenderTargetSupported(renderer) == SDL_TRUE) {}

SdlLayerCache::~SdlLayerCache() {
  if (texture_) SDL_DestroyTexture(texture_);
}

bool SdlLayerCache::EnsureTexture(int w, int h) {
  if (texture_ && texW_ == w && texH_ == h) return true;
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  texW_ = texture_ ? w : 0;
  texH_ = texture_ ? h : 0;
  if (!texture_) {
    supported_ = false;  // no second try every frame; the list is simply drawn in full
    return false;
  }
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);  // opaque: the copy replaces the clear
  return true;
}

SdlLayerCache::Plan SdlLayerCache::Next(const DrawList& list, int outW, int outH) {
  size_t same = 0;
  if (outW == prevW_ && outH == prevH_ && list.clearColor == previous_.clearColor) {
    const size_t n = std::min(list.items.size(), previous_.items.size());
    while (same < n && SameDrawItem(list.items[same], previous_.items[same]) &&
           TextureId(list.items[same]) == previousIds_[same])
      ++same;
  }
  // The texture was composed from the previous frame's leading items, so it still holds as long
  // as those are unchanged.
  if (same < cached_) cached_ = 0;
  if (same == run_) {
    ++runFrames_;
  } else {
    run_ = same;
    runFrames_ = 1;
  }
  Plan plan;
  if (supported_ && run_ >= kMinItems && run_ > cached_ && runFrames_ >= kSettleFrames && outW > 0 && outH > 0 &&
      EnsureTexture(outW, outH)) {
    cached_ = run_;
    plan.compose = true;
  }
  plan.cached = cached_;

  previous_.clearColor = list.clearColor;
  previous_.items.assign(list.items.begin(), list.items.end());
  previousIds_.resize(list.items.size());
  for (size_t i = 0; i < list.items.size(); ++i) previousIds_[i] = TextureId(list.items[i]);
  prevW_ = outW;
  prevH_ = outH;
  return plan;
}

}  // namespace zel
