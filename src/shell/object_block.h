// ObjectBlock: a cell placed on the board by the scene; it counts as occupied like a dropped one.
#pragma once

#include "engine/behaviour.h"

namespace zellory {

class ObjectBlock : public zel::Behaviour {
  ZEL_COMPONENT(ObjectBlock)
 public:
  void Start() override;
};

}  // namespace zellory
