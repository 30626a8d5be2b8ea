// The game's icon, generated like the rest of the art: four raised cells of the game's colours on
// a rounded night-blue tile. Any size; the window uses it, and the install step renders the
// desktop icons (16 to 512 pixels) from it.
#pragma once

#include <memory>

#include "engine/sprite.h"

namespace zellory::art {

// A square RGBA image (0xAARRGGBB, rows from the top) of sizePx by sizePx, at least 1.
std::shared_ptr<zel::Texture> AppIcon(int sizePx);

}  // namespace zellory::art
