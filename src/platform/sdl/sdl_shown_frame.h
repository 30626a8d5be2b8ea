// The frame on screen as the painter last drew it: its draw list, each item's texture id beside
// it, and the output size. The damage pass and the static-layer cache both compare the next frame
// with it, so the painter keeps this one copy for both and updates it once a frame is drawn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/draw_list.h"

namespace zel {

// Whether two items draw the same thing. Texture pointers are only compared; whoever keeps an
// item across frames compares the texture ids too, since an address can be reused.
bool SameDrawItem(const DrawItem& a, const DrawItem& b);
// The picture an item draws, by its id (0 for none): a repainted picture has a new one.
uint64_t TextureId(const DrawItem& d);

struct ShownFrame {
  bool known = false;  // nothing is remembered before the first frame
  DrawList list;
  std::vector<uint64_t> ids;  // TextureId of each item
  int w = 0, h = 0;

  // Whether item `shown` of this frame draws what item `n` of `next` does.
  bool Same(size_t shown, const DrawList& next, size_t n) const {
    return SameDrawItem(list.items[shown], next.items[n]) && ids[shown] == TextureId(next.items[n]);
  }
  // Whether `next` at w x h has the same size, clear colour and world shift.
  bool SameFrame(const DrawList& next, int outW, int outH) const;
  void Remember(const DrawList& next, int outW, int outH);
};

}  // namespace zel
