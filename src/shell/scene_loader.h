// Scene loader: play, menu and back all load the one game scene anew; the shared state carries
// over. Back on the main menu quits instead. The falling-piece mode is a scene of its own.
#pragma once

#include "engine/behaviour.h"

namespace zellory {

class SceneLoader : public zel::Behaviour {
  ZEL_COMPONENT(SceneLoader)
  ZEL_OPERATIONS(SceneLoader, LoadGamePlay, LoadMenu, GoBack, LoadFalling)
 public:
  static constexpr int kGameScene = 0;
  static constexpr int kFallingScene = 1;
  // The menu's root object; while it is shown, back quits the app.
  static constexpr const char* kMainMenuName = "MainMenu";

  void LoadGamePlay();
  void LoadMenu();
  void GoBack();
  void LoadFalling();

  // Loads the game scene opened on the menu (leaving the falling mode). The request lasts until
  // that load's screen switcher takes it.
  static void OpenMenu();
  static bool TakeMenuRequest();

 private:
  static bool menuRequested_;
};

}  // namespace zellory
