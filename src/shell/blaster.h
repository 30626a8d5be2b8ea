// Blaster: hides its object when its animation ends (effects that play once).
#pragma once

#include "engine/behaviour.h"

namespace zellory {

class Blaster : public zel::Behaviour {
  ZEL_COMPONENT(Blaster)
  ZEL_OPERATIONS(Blaster, OnCompletedAnim)
 public:
  void OnCompletedAnim();
};

}  // namespace zellory
