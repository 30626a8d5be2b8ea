/*
 * Polls the keys on each Update and turns a press into a call on Movement or FallingGame. The back
 * key comes first and returns, so it still works with no piece handler present and after the game
 * has ended, when the other keys are ignored.
 */
#include "falling/falling_controls.h"

#include "engine/input.h"
#include "falling/falling_game.h"
#include "falling/movement.h"
#include "shell/scene_loader.h"

namespace zellory {

void FallingControls::Update() {
  if (zel::Input::GetKeyDown(zel::Key::Back)) {
    LeaveToMenu();
    return;
  }
  FallingGame* game = FallingGame::Instance.get();
  Movement* m = Movement::Instance.get();
  if (!m || (game && game->ended)) return;
  if (zel::Input::GetKeyDown(zel::Key::Left)) m->OnMoveLeft();
  if (zel::Input::GetKeyDown(zel::Key::Right)) m->OnMoveRight();
  if (zel::Input::GetKeyDown(zel::Key::Up) || zel::Input::GetKeyDown(zel::Key::Space)) m->OnModeRotate();
  if (zel::Input::GetKeyDown(zel::Key::Down) && game) game->FasterFall();
}

void FallingControls::LeaveToMenu() { SceneLoader::OpenMenu(); }

}  // namespace zellory
