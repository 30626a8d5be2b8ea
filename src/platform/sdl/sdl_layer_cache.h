// Static layers: the leading run of a frame's draw list that has stayed the same for a few
// frames (in play the background, the board frame and the empty tiles) is composed once into a
// texture at the output size; a present then copies that one texture and draws only what follows.
// Nothing here knows the game's layout: a layer is static because its items did not change.
// There are two levels. The base holds the part of the run that outlasted the last change inside
// it (so after a while the never-changing background alone), the top a copy of the base with the
// rest of the run on it: a drop or a clear composes the top again from the base, and the frames
// before it settles still copy the base.
// The textures have a margin around the window, so a list whose world is shifted by a few whole
// pixels (a camera shake) copies them at an offset; a run never reaches past the shifted items.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/draw_list.h"
#include "platform/sdl/sdl_shown_frame.h"

namespace zel {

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
    bool compose = false;  // the texture must be drawn again first, with those items:
    bool composeBase = false;  // the base from nothing with items [0, base), then, when
    size_t base = 0;           // cached > base, the top as a copy of the base with [base, cached)
  };
  // Compares the list with the frame drawn before it and says what to draw; call once per drawn
  // frame, before the list is remembered as shown.
  Plan Next(const DrawList& list, const ShownFrame& previous, int outW, int outH);
  // The texture that shows the cached items, and the base level under it.
  SDL_Texture* texture() const { return top_.items > 0 ? top_.texture : base_.texture; }
  SDL_Texture* baseTexture() const { return base_.texture; }
  // Where the window's origin lies in the texture (it is that much larger on every side).
  int margin() const { return margin_; }
  // The margin kept around an output of that size: more than a shake moves the picture.
  static int MarginFor(int outW, int outH);
  // Forgets the composed layers (the renderer lost its targets, or a screenshot draws in full).
  void Invalidate() { base_.items = top_.items = 0; }

 private:
  struct Level {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;  // the output size it was made for
    size_t items = 0;  // leading items it shows; 0 when it shows nothing usable
  };
  bool EnsureTexture(Level& level, int w, int h);

  SDL_Renderer* renderer_;
  bool supported_ = false;
  Level base_, top_;
  int margin_ = 0;
  // The base is composed with at most this many items: the run that held when it last broke.
  size_t baseLimit_ = SIZE_MAX;
  // The length of the unchanged run, and for how many frames it has held.
  size_t run_ = 0;
  int runFrames_ = 0;
};

}  // namespace zel
