// rataton: spins its object about the depth axis at a steady rate.
#pragma once

#include <cstdint>

#include "engine/behaviour.h"

namespace zellory {

class rataton : public zel::Behaviour {
  ZEL_COMPONENT(rataton)
 public:
  int32_t Angle = 0;  // degrees per second; negative turns clockwise on screen

  void Update() override;
};

}  // namespace zellory
