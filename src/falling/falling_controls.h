// FallingControls: the keyboard of the falling-piece mode. Left and right arrows move the piece,
// the up arrow and space turn it, the down arrow makes it fall fast until it lands; the back key
// leaves for the menu. The on-screen buttons call the same operations.
#pragma once

#include "engine/behaviour.h"

namespace zellory {

class FallingControls : public zel::Behaviour {
  ZEL_COMPONENT(FallingControls)
 public:
  void Update() override;
  // Back to the board game's menu.
  void LeaveToMenu();
};

}  // namespace zellory
