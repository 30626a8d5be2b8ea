#include "platform/sdl/sdl_png.h"

#include <SDL.h>
#include <SDL_image.h>

namespace zel {

bool SaveTexturePng(const Texture& texture, const std::string& path, std::string* error) {
  auto fail = [&](const char* why) {
    if (error) *error = why;
    return false;
  };
  if (texture.width <= 0 || texture.height <= 0) return fail("empty picture");
  // ARGB8888 is a native-endian 0xAARRGGBB word, the texture's own layout; SDL only reads it here.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(texture.pixels.data()), texture.width,
                                                      texture.height, 32, texture.width * 4,
                                                      SDL_PIXELFORMAT_ARGB8888);
  if (!s) return fail(SDL_GetError());
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok ? true : fail(IMG_GetError());
}

}  // namespace zel
