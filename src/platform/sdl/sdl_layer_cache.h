// Static layers: the leading run of a frame's draw list that has stayed the same for a few
// frames (in play the background, the board frame and the empty tiles) is composed once into a
// texture at the output size; a present then copies that one texture and draws only what follows.
// Nothing here knows the game's layout: a layer is static because its items did not change.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/draw_list.h"

namespace zel {

// Whether two items draw the same thing. Texture pointers are only compared; callers that keep an
// item across frames compare the texture ids too, since an address can be reused.
bool SameDrawItem(const DrawItem& a, const DrawItem& b);

class SdlLayerCache {
 public:
  // Items a run needs before it is worth a texture, and frames it must stay unchanged.
  static constexpr size_t kMinItems = 2;
  static constexpr int kSettleFrames = 3;

  explicit SdlLayerCache(SDL_Renderer* renderer);
  ~SdlLayerCache();
  SdlLayerCache(const SdlLayerCache&) = delete;
  SdlLayerCache& operator=(const SdlLayerCache&) = delete;

  struct Plan {
    size_t cached = 0;     // leading items the texture shows (0: draw the whole list)
    bool compose = false;  // the texture must be drawn again first, with those items
  };
  // Compares the list with the previous frame's and says what to draw; call once per drawn frame.
  Plan Next(const DrawList& list, int outW, int outH);
  SDL_Texture* texture() const { return texture_; }
  // Forgets the composed layers (the renderer lost its targets, or a screenshot draws in full).
  void Invalidate() { cached_ = 0; }

 private:
  bool EnsureTexture(int w, int h);

  SDL_Renderer* renderer_;
  bool supported_ = false;
  SDL_Texture* texture_ = nullptr;
  int texW_ = 0, texH_ = 0;
  size_t cached_ = 0;
  // The previous frame, with each item's texture id beside it.
  DrawList previous_;
  std::vector<uint64_t> previousIds_;
  int prevW_ = 0, prevH_ = 0;
  // The length of the unchanged run, and for how many frames it has held.
  size_t run_ = 0;
  int runFrames_ = 0;
};

}  // namespace zel
