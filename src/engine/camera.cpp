// Screen and world conversions of the orthographic camera.
#include "engine/camera.h"

#include "engine/engine.h"
#include "engine/object.h"

namespace zel {

namespace {
// 720 by 1280 stands in when no engine is current, so the conversions still have a size to work
// with.
Vec2 ScreenPixels() {
  Engine* e = Engine::Current();
  return e ? e->platform().ScreenSize() : Vec2{720, 1280};
}
}  // namespace

float Camera::UnitsPerPixel() const {
  // With orthographicSize 5 and a height of 1280 this is 10 / 1280 = 0.0078125; a height of 0
  // gives 0, which WorldToScreenPoint tests for.
  const Vec2 s = ScreenPixels();
  return s.y > 0 ? orthographicSize * 2 / s.y : 0;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const Vec2 s = ScreenPixels();
  const float upp = UnitsPerPixel();
  const Vec3 c = gameObject()->transform().position();
  // The screen centre maps to the camera's position: at 720 by 1280 and size 5, pixel (360, 960)
  // lies 2.5 units above it.
  return {c.x + (screen.x - s.x / 2) * upp, c.y + (screen.y - s.y / 2) * upp, c.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec2 s = ScreenPixels();
  const float upp = UnitsPerPixel();
  const Vec3 c = gameObject()->transform().position();
  if (upp == 0) return {};
  return {(world.x - c.x) / upp + s.x / 2, (world.y - c.y) / upp + s.y / 2, world.z - c.z};
}

Camera* Camera::main() {
  Engine* e = Engine::Current();
  if (!e || !e->scene()) return nullptr;
  // A tagged object without a Camera falls through to the search below.
  if (GameObject* o = e->scene()->FindWithTag("MainCamera"))
    if (auto* c = o->GetComponent<Camera>()) return c;
  return e->scene()->FindObjectOfType<Camera>();
}

int Screen::width() { return static_cast<int>(ScreenPixels().x); }
int Screen::height() { return static_cast<int>(ScreenPixels().y); }

}  // namespace zel
