// test: the start-up nudge. An object named "Y" moves one unit up in its own axes before its
// first frame and logs its new local height; any other object stays where it is.
#pragma once

#include "engine/behaviour.h"

namespace zellory {

class test : public zel::Behaviour {
  ZEL_COMPONENT(test)
 public:
  void Start() override;
};

}  // namespace zellory
