#include "shell/stay_in_view.h"

#include <algorithm>

#include "engine/camera.h"
#include "engine/object.h"

namespace zellory {

void StayInView::OnEnable() {
  zel::Camera* cam = zel::Camera::main();
  zel::GameObject* parent = gameObject()->parent();
  if (!cam || !parent || zel::Screen::height() <= 0) return;
  const float halfView = cam->orthographicSize * static_cast<float>(zel::Screen::width()) / zel::Screen::height();
  const float centre = cam->gameObject()->transform().position().x;
  const float lo = centre - halfView + halfWidth + margin, hi = centre + halfView - halfWidth - margin;
  const float at = parent->transform().position().x;
  const float wanted = lo > hi ? centre : std::clamp(at, lo, hi);
  transform().localPosition.x = wanted - at;
}

}  // namespace zellory
