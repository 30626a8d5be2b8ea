// Art and sound of the demo scene, made in code: a raised cell, the board's backing plate and a
// short drop sound.
#pragma once

#include "engine/audio.h"
#include "engine/sprite.h"

namespace zellory::demo {

// A 1-unit rounded square in light grey, lit from the top, meant to be tinted.
zel::SpriteRef CellSprite();
// A soft rounded plate, white, 1 unit; drawn scaled behind the grid.
zel::SpriteRef PlateSprite();
// A short rising "tock", 0.15 s.
zel::AudioClipRef DropSound();

}  // namespace zellory::demo
