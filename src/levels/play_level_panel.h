// PlayLevelPanel: the play panel of the level list. When it opens it shows the level chosen on the
// list; its play button plays that level when it is unlocked.
#pragma once

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/ui.h"

namespace zellory {

class PlayLevelPanel : public zel::Behaviour {
  ZEL_COMPONENT(PlayLevelPanel)
 public:
  zel::Handle<zel::Text> LevelText;
  zel::ObjRef Locked;  // shown while the chosen level is not yet unlocked
  void OnEnable() override;
  // Plays the chosen level when it is unlocked (the play button); false when it is locked.
  static bool PlayChosen();
};

}  // namespace zellory
