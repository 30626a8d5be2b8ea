// ConfirmPanel: asks before a control throws away the game in progress (a new game from the menu
// or the pause panel). With nothing to lose the control acts at once; otherwise the panel opens
// and the action waits for the player's yes.
#pragma once

#include <functional>

#include "engine/behaviour.h"

namespace zellory {

class ConfirmPanel : public zel::Behaviour {
  ZEL_COMPONENT(ConfirmPanel)
 public:
  // Runs action now, or opens the panel to ask first.
  void Ask(std::function<void()> action);
  // The panel's two buttons.
  void Yes();
  void No();

  // A game has had a drop and has not ended.
  static bool GameInProgress();

 private:
  std::function<void()> pending_;
};

}  // namespace zellory
