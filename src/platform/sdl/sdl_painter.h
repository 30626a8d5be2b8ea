// Draws a frame's DrawList with an SDL_Renderer: sprites from the engine's CPU-side textures
// (uploaded once per texture and kept while in use), plain and rounded rectangles, and text.
// Everything is in real pixels; the platform decides when to present.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/draw_list.h"
#include "platform/sdl/sdl_damage.h"
#include "platform/sdl/sdl_layer_cache.h"
#include "platform/sdl/sdl_scale_ahead.h"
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
  // Draws the frame that follows the one drawn last, with the static layers. When the target
  // still holds the last frame (keepsFrame: a software renderer's window) only the areas that
  // changed are drawn again; otherwise any change draws everything. Returns false, drawing
  // nothing, when the list paints what the last one did; `full` draws everything regardless.
  bool DrawNext(const DrawList& list, bool keepsFrame, bool full);
  // Compares what the target holds with a full redraw of the list, which it leaves there: the
  // number of pixels that differ (a check of the partial redraws; -1 when it cannot read back).
  long DiffersFromFullRedraw(const DrawList& list);
  // The renderer lost its targets (or the device): the composed layers and kept copies are gone
  // and the next frame is drawn in full.
  void ForgetLayers();
  // Once per presented frame: drops uploads that have not been drawn for a while.
  void EndFrame();
  SdlTextCache& text() { return text_; }
  // Takes sprites scaled ahead (see ScaleAhead) as kept copies, freeing their pixels as it goes.
  // A texture drawn only from such copies is not uploaded until it is drawn some other way.
  void AdoptScaledAhead(std::vector<ScaledAhead>& copies);

 private:
  struct Upload {
    SDL_Texture* texture = nullptr;
    uint64_t lastUsed = 0;
    bool opaque = false;  // every pixel fully opaque: drawn untinted it can simply be copied
  };
  // A software renderer scales and tints on the CPU. SDL's scaled, blended copy first copies the
  // whole source into a scratch surface, scales that into another and blends the result, and
  // its tinted blend is its slowest: sprites are drawn from a copy kept scaled to the size they
  // are drawn at with their tint in it, made the first time (sprites of one size and tint share
  // it: the sparks of a burst). Which copy an item uses depends on the item alone, so it always
  // shows the same pixels. A turned sprite is turned from the untinted copy and tinted as SDL
  // tints a turn (SDL would otherwise scale it first, every time).
  struct Scaled {
    SDL_Texture* texture = nullptr;
    uint64_t lastUsed = 0;
    bool reused = false;  // drawn in a frame after the one that made it
    bool failed = false;
    bool opaque = false;
  };
  static constexpr uint64_t kScaledKeepFrames = 120;
  // A copy used only in the frame that made it (a size or tint a sprite passes through) goes sooner.
  static constexpr uint64_t kPassingKeepFrames = 10;

  SdlLayerCache::Plan PlanLayers(const DrawList& list, int w, int h);
  void DrawAll(const DrawList& list, bool useLayers);
  void Clear(const Color& c);
  // Draws items [from, to) on the window, each moved by the list's shift where it applies, or
  // into the layer texture at rest, `margin` pixels in from its corner (when margin >= 0).
  void DrawItems(const DrawList& list, size_t from, size_t to, int margin = -1);
  void DrawAreas(const DrawList& list, const std::vector<ScreenBox>& areas);
  // Copies the composed layers to the window rectangle, or says it cannot: the list moved the
  // cached items further than the texture's margin.
  bool CopyLayers(const DrawList& list, const SDL_Rect* windowRect);
  bool LayersReach(const DrawList& list) const;  // the shift is within the layers' margin
  // The whole pixels an item can touch at outW x outH, moved by (dx, dy) (empty when it draws nothing).
  ScreenBox BoxOf(const DrawItem& d, int outW, int outH, int dx, int dy);
  // An item's position on the target as the renderer takes it, moved by the current shift: the
  // software renderer truncates, so whole pixels are moved after truncating, never before.
  float PlacedX(float x) const;
  float PlacedY(float y) const;
  void SetTarget(SDL_Texture* texture, int w, int h);
  // Whether the item's pixels depend on the clip it is drawn under (SDL's scaled copy works out
  // the cut source in floating point), so a partial redraw must take it whole.
  bool ClipSensitive(const DrawItem& d) const;
  // The sprite scaled to w x h with the tint (0xRRGGBBAA) in it, made now if need be (null when
  // it cannot be).
  const Scaled* ScaledCopy(const Texture& t, SDL_Texture* source, int w, int h, uint32_t tint);
  const Scaled* ReadyCopy(const Texture& t, int w, int h, uint32_t tint);  // one made already, or null
  void DrawSprite(const DrawItem& d);
  void DrawRect(const DrawItem& d);
  void DrawRoundedRect(const DrawItem& d, float radius);
  void DrawText(const DrawItem& d);
  // Applies the item's clip, narrowed to [left, right) in x when right > left.
  void ApplyClip(const DrawItem& d, float left = 0, float right = 0);
  SDL_Texture* TextureFor(const Texture& t);
  bool Opaque(const Texture& t) const;  // of an uploaded texture
  SDL_Texture* Disc(int radius);  // white antialiased disc, for corners
  SDL_Texture* RoundedTexture(int w, int h, int radius);  // for turned rounded rectangles
  SDL_Texture* White();

  SDL_Renderer* renderer_;
  SdlTextCache text_;
  SdlLayerCache layers_;
  ShownFrame shown_;  // the last frame drawn, which the damage pass and the layers compare with
  SdlDamage damage_;
  std::vector<ScreenBox> boxes_;  // this frame's item boxes (when the target keeps its frame)
  bool software_ = false;
  std::map<std::tuple<uint64_t, int, int, uint32_t>, Scaled> scaled_;
  // While a changed area is redrawn every draw is clipped to it.
  bool areaOn_ = false;
  SDL_Rect area_{0, 0, 0, 0};
  std::unordered_map<uint64_t, Upload> uploads_;
  std::unordered_map<int, Upload> discs_;
  std::map<std::tuple<int, int, int>, Upload> rounded_;
  SDL_Texture* white_ = nullptr;
  uint64_t frame_ = 0;
  bool clipOn_ = false;
  SDL_Rect clip_{0, 0, 0, 0};
  // The item being drawn is moved by this many whole pixels (a shake, or the layer's margin).
  int shiftX_ = 0, shiftY_ = 0;
  int targetW_ = 0, targetH_ = 0;  // of what is drawn into now
  bool warnedUpload_ = false;
};

// Gives fully transparent pixels the colour of their visible neighbours, so linear filtering
// does not pull dark fringes into the edges of a scaled sprite. Pixels are 0xAARRGGBB.
void BleedTransparentEdges(const uint32_t* in, uint32_t* out, int w, int h);

// Coverage (0..1) of a pixel at (x + 0.5, y + 0.5) inside a w x h rectangle with round corners.
float RoundedRectCoverage(int x, int y, int w, int h, float radius);

}  // namespace zel
