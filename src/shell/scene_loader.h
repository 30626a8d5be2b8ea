// Scene loader: play, menu and back all load the one game scene anew; the shared state carries
// over. Back on the main menu quits instead.
#pragma once

#include "engine/behaviour.h"

namespace zellory {

class SceneLoader : public zel::Behaviour {
  ZEL_COMPONENT(SceneLoader)
  ZEL_OPERATIONS(SceneLoader, LoadGamePlay, LoadMenu, GoBack)
 public:
  static constexpr int kGameScene = 0;
  // The menu's root object; while it is shown, back quits the app.
  static constexpr const char* kMainMenuName = "MainMenu";

  void LoadGamePlay();
  void LoadMenu();
  void GoBack();
};

}  // namespace zellory
