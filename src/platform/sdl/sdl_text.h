// Text for the window back end: DejaVu Sans through SDL_ttf. Each distinct label (text, pixel
// size, weight) is rendered once, in white, into a texture that the painter tints; labels that
// have not been drawn for a while are dropped so changing numbers do not pile up. A cache
// without a renderer (the window still opening) renders labels into surfaces, which become
// textures once a renderer's cache adopts them.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/draw_list.h"
#include "engine/ui.h"

namespace zel {

struct TextTexture {
  SDL_Texture* texture = nullptr;
  int w = 0, h = 0;
};

class SdlTextCache {
 public:
  explicit SdlTextCache(SDL_Renderer* renderer);  // null: surfaces only, until adopted
  ~SdlTextCache();
  SdlTextCache(const SdlTextCache&) = delete;
  SdlTextCache& operator=(const SdlTextCache&) = delete;

  // The label in white, or null when it cannot be rendered (no font, empty, too large).
  const TextTexture* Get(const std::string& text, int px, bool bold, TextAlign align);
  // Renders the labels of the list that are not cached yet (as surfaces, without a renderer).
  void Prepare(const DrawList& list);
  // Takes the fonts and labels of a cache that had no renderer.
  void Adopt(SdlTextCache& earlier);
  // Once per drawn frame: forgets labels unused for a few seconds of frames.
  void EndFrame();
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    TextTexture tex;
    SDL_Surface* surface = nullptr;  // rendered, not yet a texture
    uint64_t lastUsed = 0;
  };
  struct Face {
    TTF_Font* font = nullptr;
    int px = 0;
    bool tried = false;
  };
  TTF_Font* FontAt(bool bold, int px);
  SDL_Surface* Render(const std::string& text, int px, bool bold, TextAlign align);
  bool MakeTexture(Entry& entry);

  SDL_Renderer* renderer_;
  bool ttfReady_ = false;
  Face regular_, bold_;
  std::unordered_map<std::string, Entry> entries_;
  uint64_t frame_ = 0;
};

}  // namespace zel
