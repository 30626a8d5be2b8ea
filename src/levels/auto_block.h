// AutoBlock: the record of one piece the level builder placed, its level cells in order.
#pragma once

#include <vector>

#include "engine/handle.h"

namespace zellory {

struct AutoBlock {
  std::vector<zel::ObjRef> BlockCreated;
};

}  // namespace zellory
