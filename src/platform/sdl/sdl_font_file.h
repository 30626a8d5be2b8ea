// The font files as SDL_ttf reads them. FreeType asks for every glyph's few bytes by a seek and
// a read; through stdio each is a seek and a read of the system, thousands for one screen of
// labels. This reader keeps the last block it read and reads with pread, so a screen's labels
// take a few hundred reads and no seeks. Desktop only (a page has the font in its own files).
#pragma once

#include <SDL.h>

namespace zel {

// An SDL_RWops reading the file, closed with it (as TTF_OpenFontRW(..., 1, ...) does); null if
// the file cannot be opened.
SDL_RWops* OpenFontFile(const char* path);

}  // namespace zel
