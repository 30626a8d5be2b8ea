// ObjectBlock: a cell placed on the board by the scene (the tutorials' fixed boards). Before its
// first frame it takes its position in the occupancy record, so it counts as occupied like a
// dropped one and clears with its line.
#pragma once

#include "engine/behaviour.h"

namespace zellory {

class ObjectBlock : public zel::Behaviour {
  ZEL_COMPONENT(ObjectBlock)
 public:
  void Start() override;
};

}  // namespace zellory
