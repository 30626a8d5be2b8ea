// The score panel's behaviour: when the panel opens it plays the end sound and shows the final
// score of the game.
#pragma once

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/ui.h"

namespace zellory {

class GameoverPanel : public zel::Behaviour {
  ZEL_COMPONENT(GameoverPanel)
 public:
  zel::Handle<zel::Text> highscore;  // shows the game's score

  void OnEnable() override;
};

}  // namespace zellory
