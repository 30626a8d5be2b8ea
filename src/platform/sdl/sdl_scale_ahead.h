// The software renderer scales on the CPU while it draws, and a start screen draws most of its
// sprites at another size than they were painted (the background, the board, the icons). For
// the first frame they are scaled beforehand, beside the labels' rendering, by the
// scaler SDL itself uses, and the painter draws them as kept copies (SdlPainter::ScaledCopy):
// the same pixels, the scaling done on another thread, and no upload of the larger originals.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/draw_list.h"

namespace zel {

// Where a sprite item is drawn whole and unmirrored at whole pixels (before any turn), as the
// software renderer takes it, and the tint (0xRRGGBBAA) its kept copy has in it: its colour when
// it is drawn unturned, white when turned. True when it is drawn at another size or with a tint
// in its copy, so a kept copy of that size and tint can stand in for it (turned, and then
// tinted, as it is drawn).
bool KeptCopyPlace(const DrawItem& d, SDL_Rect* at, uint32_t* tint);

struct ScaledAhead {
  const Texture* texture = nullptr;
  int w = 0, h = 0;
  std::vector<uint32_t> pixels;  // 0xAARRGGBB, w x h
  bool opaque = false;
  bool coversTexture = false;  // every draw of the texture in the list uses a copy
};

// The untinted sprites of the list drawn at another size, scaled on a thread of their own while
// `alongside` runs on the calling one. A texture drawn only at such sizes lets its pixels go
// (they are painted again should it be drawn another way).
std::vector<ScaledAhead> ScaleAhead(const DrawList& list, const std::function<void()>& alongside);

}  // namespace zel
