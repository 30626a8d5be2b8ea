/*
 * Keeps a copy of the last frame remembered, to tell what the next one changes. SameFrame judges
 * only what concerns the frame as a whole, and SameDrawItem compares single items.
 */
#include "platform/sdl/sdl_shown_frame.h"

#include "engine/sprite.h"

namespace zel {

uint64_t TextureId(const DrawItem& d) { return d.texture ? d.texture->id : 0; }

// Floats must match exactly, and the clip rectangle counts only when both items are clipped.
bool SameDrawItem(const DrawItem& a, const DrawItem& b) {
  return a.kind == b.kind && a.texture == b.texture && a.cx == b.cx && a.cy == b.cy && a.w == b.w && a.h == b.h &&
         a.angle == b.angle && a.color == b.color && a.clipped == b.clipped &&
         (!a.clipped || (a.clip.x == b.clip.x && a.clip.y == b.clip.y && a.clip.w == b.clip.w && a.clip.h == b.clip.h)) &&
         a.fill == b.fill && a.cornerRadius == b.cornerRadius && a.fontPx == b.fontPx && a.align == b.align &&
         a.bold == b.bold && a.text == b.text;
}

bool ShownFrame::SameFrame(const DrawList& next, int outW, int outH) const {
  // The count of shifted items matters only under a shift: 5 against 8 with both shifts at zero is
  // no change.
  const bool shifted = next.shiftX != list.shiftX || next.shiftY != list.shiftY ||
                       ((next.shiftX != 0 || next.shiftY != 0) && next.shiftedItems != list.shiftedItems);
  return known && outW == w && outH == h && next.clearColor == list.clearColor && !shifted;
}

void ShownFrame::Remember(const DrawList& next, int outW, int outH) {
  known = true;
  list.clearColor = next.clearColor;
  list.shiftedItems = next.shiftedItems;
  list.shiftX = next.shiftX;
  list.shiftY = next.shiftY;
  list.items.assign(next.items.begin(), next.items.end());
  ids.resize(next.items.size());
  // Read now, while the textures are there, so no old pointer need be followed for its id later.
  for (size_t i = 0; i < next.items.size(); ++i) ids[i] = TextureId(next.items[i]);
  w = outW;
  h = outH;
}

}  // namespace zel
