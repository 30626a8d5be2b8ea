// Timer: the game clock, seconds since the clock object's first frame in the current load.
#pragma once

#include "engine/behaviour.h"

namespace zellory {

class Timer : public zel::Behaviour {
  ZEL_COMPONENT(Timer)
 public:
  static float time;
  void Start() override;
  void Update() override;
};

}  // namespace zellory
