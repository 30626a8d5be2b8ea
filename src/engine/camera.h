// The orthographic camera: orthographicSize is half the view height in world units, centred on
// the camera object. Converts between screen pixels (origin bottom-left) and world positions.
#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace zel {

class Camera : public Component {
  ZEL_COMPONENT(Camera)
 public:
  float orthographicSize = 5;
  Color backgroundColor{0.1f, 0.1f, 0.15f, 1};
  // The camera's own offset from its parent (a shake of the camera on its rig) moves the picture
  // by whole pixels, handed to the renderer as one shift of the world, which it can draw as a
  // copy of what it drew before.
  bool offsetInWholePixels = false;

  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // World units per pixel.
  float UnitsPerPixel() const;

  // The active camera on the object tagged "MainCamera", or any active camera.
  static Camera* main();
};

namespace Screen {
int width();
int height();
}  // namespace Screen

}  // namespace zel
