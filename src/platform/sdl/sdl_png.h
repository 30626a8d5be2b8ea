// PNG files of generated pictures through SDL_image, for tools that write the game's art to disk
// (the desktop icons made at build time).
#pragma once

#include <string>

#include "engine/sprite.h"

namespace zel {

// Writes the texture as an RGBA PNG; false with the reason when it could not be written.
bool SaveTexturePng(const Texture& texture, const std::string& path, std::string* error);

}  // namespace zel
