/*
 * Computes the orthographic size that shows the whole content rectangle, and applies it on
 * creation and again whenever the window's size differs from the one last fitted.
 */
#include "shell/camera_set.h"

#include <algorithm>

#include "engine/camera.h"
#include "engine/object.h"

namespace zellory {

float FittedOrthographicSize(zel::Vec2 contentSize, zel::Vec2 screen) {
  // A window without area would divide by zero below, so half the content's height stands in.
  if (screen.x <= 0 || screen.y <= 0) return contentSize.y / 2;
  const float aspect = screen.x / screen.y;
  // The larger need wins: 9 by 16 content in a 1000 by 2000 window has aspect 0.5, giving max(8,
  // 9) = 9.
  return std::max(contentSize.y / 2, contentSize.x / 2 / aspect);
}

void CameraSet::Fit() {
  const zel::Vec2 screen{static_cast<float>(zel::Screen::width()), static_cast<float>(zel::Screen::height())};
  fittedScreen_ = screen;
  if (auto* cam = gameObject()->GetComponent<zel::Camera>())
    cam->orthographicSize = FittedOrthographicSize(contentSize, screen);
  if (zel::GameObject* rig = gameObject()->parent()) {
    // A reference, so the writes move the rig itself; its depth is kept.
    zel::Vec3& at = rig->transform().localPosition;
    at.x = contentCentre.x;
    at.y = contentCentre.y;
  }
}

void CameraSet::Update() {
  const zel::Vec2 screen{static_cast<float>(zel::Screen::width()), static_cast<float>(zel::Screen::height())};
  if (screen.x != fittedScreen_.x || screen.y != fittedScreen_.y) Fit();
}

zel::Vec2 CameraSet::HalfView() const {
  auto* cam = gameObject()->GetComponent<zel::Camera>();
  const float h = cam ? cam->orthographicSize : contentSize.y / 2;
  const float aspect = fittedScreen_.y > 0 ? fittedScreen_.x / fittedScreen_.y : contentSize.x / contentSize.y;
  return {h * aspect, h};
}

}  // namespace zellory
