#include "shell/stay_in_view.h"

#include <algorithm>

#include "engine/animation.h"
#include "engine/object.h"
#include "shell/settings_info.h"

namespace zellory {

namespace {
float Within(float at, float lo, float hi) { return lo > hi ? (lo + hi) / 2 : std::clamp(at, lo, hi); }
}  // namespace

void StayInView::OnEnable() {
  zel::GameObject* root = gameObject()->parent();
  if (!root) return;
  const bool still = MotionReduced();
  if (auto* anim = gameObject()->GetComponent<zel::Animator>()) {
    anim->Play(still ? "still" : "rise");
  }
  const float up = still ? 0 : rise;
  zel::Vec3 at = root->transform().position();
  at.x = Within(at.x, areaMin.x + halfWidth, areaMax.x - halfWidth);
  at.y = Within(at.y + lift, areaMin.y + halfHeight, areaMax.y - halfHeight - up);
  root->transform().SetPosition(at);
  transform().localPosition.x = 0;
}

}  // namespace zellory
