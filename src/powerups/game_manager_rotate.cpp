// GameManager's part in the rotate power-up: the armed flag and the rotate panel.
#include "board/calculation.h"
#include "board/game_manager.h"
#include "engine/object.h"

namespace zellory {

void GameManager::OnRotate() { Calculation::RotON = !Calculation::RotON; }

void GameManager::OnclickRote(zel::GameObject* panel) {
  if (panel) panel->SetActive(true);
}

void GameManager::OnclickOKForRotate(zel::GameObject* /*panel*/) {}

}  // namespace zellory
