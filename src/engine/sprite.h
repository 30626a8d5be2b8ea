// Sprites: generated images (RGBA pixels kept on the CPU; the window back end uploads them on
// first use) and the components that draw them in the world: a sprite renderer and a sprite mask.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace zel {

struct Texture {
  int width = 0, height = 0;
  // 0xAARRGGBB, row by row from the top. Empty once released (see ReleasePixels).
  mutable std::vector<uint32_t> pixels;
  uint64_t id = 0;               // unique, so back ends can cache uploads
  // Transparent pixels already carry their visible neighbours' colour (see BleedEdges in the
  // art's raster), so a back end that filters linearly need not do it again.
  bool edgesBled = false;
  // Paints the same picture again; set on the textures of lazily painted sprites.
  std::function<std::shared_ptr<Texture>()> repaint;
  Texture(int w, int h);
  // Lets the pixels go when they can be painted again: a back end that keeps its own copy (the
  // window's) calls it after uploading, so an image is not held twice. Size and id stay.
  void ReleasePixels() const;
};

struct Sprite {
  std::string name;
  // A sprite made with a painter is painted the first time it is drawn or measured, so building a
  // scene pays only for what its first frame shows.
  mutable std::shared_ptr<Texture> texture;
  std::function<std::shared_ptr<Texture>()> painter;
  float pixelsPerUnit = 100;
  // The pixels, painting them first if need be.
  const Texture* Tex() const;
  // Takes a picture its painter made elsewhere (see PaintSprites) as if Tex had painted it.
  void Adopt(std::shared_ptr<Texture> painted) const;
  // Size in world units at scale 1.
  Vec2 size() const {
    const Texture* t = Tex();
    return t ? Vec2{t->width / pixelsPerUnit, t->height / pixelsPerUnit} : Vec2{1, 1};
  }
};
using SpriteRef = std::shared_ptr<const Sprite>;

enum class MaskInteraction { None, VisibleInsideMask };

class SpriteRenderer : public Component {
  ZEL_COMPONENT(SpriteRenderer)
 public:
  SpriteRef sprite;
  Color color = Color::white();
  int sortingOrder = 0;
  MaskInteraction maskInteraction = MaskInteraction::None;
  bool enabled = true;
  // Drawn size in world units at scale 1; zero means the sprite's own size.
  Vec2 size{0, 0};
  Vec2 DrawSize() const;
};

// Sprites set to VisibleInsideMask are drawn only inside the rectangle of the scene's mask.
class SpriteMask : public Component {
  ZEL_COMPONENT(SpriteMask)
 public:
  Vec2 size{1, 1};  // world units at scale 1, centred on the object
};

// A rectangle that receives pointer events for the object's behaviours.
class BoxCollider : public Component {
  ZEL_COMPONENT(BoxCollider)
 public:
  Vec2 size{1, 1};
  Vec2 offset{0, 0};
  bool enabled = true;
  bool Contains(Vec3 worldPoint) const;
};

}  // namespace zel
