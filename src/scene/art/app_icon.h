// The application icon: four of the board's raised cells in a Z on a rounded violet tile, the
// picture the desktop shows for the game. Painted at any size so each icon size is drawn sharp,
// not scaled from another.
#pragma once

#include <memory>

#include "engine/sprite.h"

namespace zellory::art {

// A sizePx x sizePx RGBA picture (0xAARRGGBB, rows from the top); null for a size below 1.
std::shared_ptr<zel::Texture> AppIcon(int sizePx);

}  // namespace zellory::art
