/*
 * Scene positions reach window pixels through the main camera, after BoardToWorld where they are
 * board positions, while interface elements are scaled by hand from the canvas.
 */
#include "tools/pointer_geometry.h"

#include <algorithm>

#include "board/game_manager.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "rules/bomb.h"  // complete types for the handles game_manager.h holds

namespace zellory::tools {

zel::Vec2 WindowPointOfWorld(zel::Engine& engine, zel::Vec3 world) {
  const zel::Vec2 screen = engine.platform().ScreenSize();
  const zel::Camera* cam = zel::Camera::main();
  if (!cam) return {};
  const zel::Vec3 s = cam->WorldToScreenPoint(world);
  // Screen points count y upwards from the bottom, window pixels downwards from the top.
  return {s.x, screen.y - s.y};
}

zel::Vec3 BoardToWorld(float x, float y) {
  const GameManager* gm = GameManager::Instance.get();
  const zel::GameObject* board = gm ? gm->BlockParent.get() : nullptr;
  return board ? board->transform().TransformPoint({x, y, 0}) : zel::Vec3{x, y, 0};
}

zel::Vec2 WindowPointOfInterface(zel::Engine& engine, const zel::GameObject& element) {
  const zel::Vec2 screen = engine.platform().ScreenSize();
  // The smaller ratio keeps the whole canvas visible: a 1080 x 1280 window gives min(1.5, 1) = 1.
  const float scale = std::min(screen.x / 720.0f, screen.y / 1280.0f);
  const zel::Vec3 p = element.transform().position();
  return {screen.x / 2 + p.x * scale, screen.y / 2 - p.y * scale};
}

}  // namespace zellory::tools
