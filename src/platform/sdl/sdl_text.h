// Text for the window back end: DejaVu Sans through SDL_ttf. Each distinct label (text, pixel
// size, weight) is rendered once, in white, into a texture that the painter tints; labels that
// have not been drawn for a while are dropped so changing numbers do not pile up.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/ui.h"

namespace zel {

struct TextTexture {
  SDL_Texture* texture = nullptr;
  int w = 0, h = 0;
};

class SdlTextCache {
 public:
  explicit SdlTextCache(SDL_Renderer* renderer);
  ~SdlTextCache();
  SdlTextCache(const SdlTextCache&) = delete;
  SdlTextCache& operator=(const SdlTextCache&) = delete;

  // The label in white, or null when it cannot be rendered (no font, empty, too large).
  const TextTexture* Get(const std::string& text, int px, bool bold, TextAlign align);
  // Once per drawn frame: forgets labels unused for a few seconds of frames.
  void EndFrame();
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    TextTexture tex;
    uint64_t lastUsed = 0;
  };
  struct Face {
    TTF_Font* font = nullptr;
    int px = 0;
    bool tried = false;
  };
  TTF_Font* FontAt(bool bold, int px);

  SDL_Renderer* renderer_;
  bool ttfReady_ = false;
  Face regular_, bold_;
  std::unordered_map<std::string, Entry> entries_;
  uint64_t frame_ = 0;
};

}  // namespace zel
