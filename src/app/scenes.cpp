// Scene 0 is the game scene, the one every start, replay and return to the menu loads.
#include "app/scenes.h"

#include "shell/run_state.h"
#include "engine/engine.h"
#include "scene/game_scene.h"

namespace zellory {

void RegisterScenes(zel::Engine& engine) {
  // A run of the app starts from the initial values of the game's shared state.
  ResetRunState();
  engine.RegisterScene(0, BuildGameScene);
}

}  // namespace zellory
