// The settings panel: besides the sound and vibration switches (SoundManager) it shows the
// three local records and the three medal counts, filled each time it opens.
#pragma once

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/ui.h"

namespace zellory {

class settingPanel : public zel::Behaviour {
  ZEL_COMPONENT(settingPanel)
  ZEL_OPERATIONS(settingPanel, OnClickMoreGame)
 public:
  zel::Handle<zel::Text> Highscore, Highscore2, Highscore3;
  zel::Handle<zel::Text> Gold_M, Silver_M, Brown_M;

  void OnEnable() override;
  // Fills the six labels: records from stored settings, medals from the live shared state.
  void Refresh();
  // Opens the developer's page on the store.
  void OnClickMoreGame();
};

}  // namespace zellory
