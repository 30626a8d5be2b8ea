// Level_Manager: the level-mode slot set-up. So far it holds the hint markers of the two tutorial
// levels, which the first clear hides.
#pragma once

#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"

namespace zellory {

class Level_Manager : public zel::Behaviour {
  ZEL_COMPONENT(Level_Manager)
 public:
  std::vector<zel::ObjRef> Level1Blink;
  std::vector<zel::ObjRef> Level2Blink;
};

}  // namespace zellory
