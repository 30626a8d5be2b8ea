/*
 * Scales each step by the frame time, so the drift does not depend on the frame rate.
 */
#include "shell/move_anim_effect.h"

#include "engine/engine.h"
#include "engine/object.h"

namespace zellory {

void moveAnimEffect::Update() {
  const zel::Vec3 way = left ? zel::Vec3{-1, 0, 0} : zel::Vec3{1, 0, 0};
  transform().localPosition += way * (zel::Time::deltaTime() * speed);
}

}  // namespace zellory
