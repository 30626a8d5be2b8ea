// moveAnimEffect: drifts its object sideways at a steady speed, without end (clouds, sparkles).
#pragma once

#include "engine/behaviour.h"

namespace zellory {

class moveAnimEffect : public zel::Behaviour {
  ZEL_COMPONENT(moveAnimEffect)
 public:
  bool left = false;
  float speed = 0;  // units of the parent's space per second

  void Update() override;
};

}  // namespace zellory
