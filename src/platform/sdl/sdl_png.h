// PNG files of pictures in the engine's pixel format, written with zlib alone (no image library
// loaded by the game): the desktop icons made at build time and the window's screenshots.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/sprite.h"

namespace zel {

// Writes the texture as an RGBA PNG; false with the reason when it could not be written.
bool SaveTexturePng(const Texture& texture, const std::string& path, std::string* error);

// Writes w x h pixels (0xAARRGGBB, rows from the top, `pitch` pixels apart) as an RGBA PNG, or
// as an RGB one ignoring the alpha byte when withAlpha is false.
bool WritePng(const std::string& path, int w, int h, const uint32_t* pixels, size_t pitch, bool withAlpha,
              std::string* error);

}  // namespace zel
