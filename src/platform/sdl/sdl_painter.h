// Draws a frame's DrawList with an SDL_Renderer: sprites from the engine's CPU-side textures
// (uploaded once per texture and kept while in use), plain and rounded rectangles, and text.
// Everything is in real pixels; the platform decides when to present.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <tuple>
#include <unordered_map>

#include "engine/draw_list.h"
#include "platform/sdl/sdl_layer_cache.h"
#include "platform/sdl/sdl_text.h"

namespace zel {

class SdlPainter {
 public:
  explicit SdlPainter(SDL_Renderer* renderer);
  ~SdlPainter();
  SdlPainter(const SdlPainter&) = delete;
  SdlPainter& operator=(const SdlPainter&) = delete;

  // Clears and draws the list back to front; does not present. With useLayers the unchanged
  // leading items come from the composed static layers (see SdlLayerCache).
  void Draw(const DrawList& list, bool useLayers = false);
  void ForgetLayers() { layers_.Invalidate(); }
  // Once per presented frame: drops uploads that have not been drawn for a while.
  void EndFrame();

 private:
  struct Upload {
    SDL_Texture* texture = nullptr;
    uint64_t lastUsed = 0;
  };
  void Clear(const Color& c);
  void DrawItems(const DrawList& list, size_t from, size_t to);
  void DrawSprite(const DrawItem& d);
  void DrawRect(const DrawItem& d);
  void DrawRoundedRect(const DrawItem& d, float radius);
  void DrawText(const DrawItem& d);
  // Applies the item's clip, narrowed to [left, right) in x when right > left.
  void ApplyClip(const DrawItem& d, float left = 0, float right = 0);
  SDL_Texture* TextureFor(const Texture& t);
  SDL_Texture* Disc(int radius);  // white antialiased disc, for corners
  SDL_Texture* RoundedTexture(int w, int h, int radius);  // for turned rounded rectangles
  SDL_Texture* White();

  SDL_Renderer* renderer_;
  SdlTextCache text_;
  SdlLayerCache layers_;
  std::unordered_map<uint64_t, Upload> uploads_;
  std::unordered_map<int, Upload> discs_;
  std::map<std::tuple<int, int, int>, Upload> rounded_;
  SDL_Texture* white_ = nullptr;
  uint64_t frame_ = 0;
  bool clipOn_ = false;
  SDL_Rect clip_{0, 0, 0, 0};
  bool warnedUpload_ = false;
};

// Gives fully transparent pixels the colour of their visible neighbours, so linear filtering
// does not pull dark fringes into the edges of a scaled sprite. Pixels are 0xAARRGGBB.
void BleedTransparentEdges(const uint32_t* in, uint32_t* out, int w, int h);

// Coverage (0..1) of a pixel at (x + 0.5, y + 0.5) inside a w x h rectangle with round corners.
float RoundedRectCoverage(int x, int y, int w, int h, float radius);

}  // namespace zel
