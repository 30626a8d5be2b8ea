/*
 * Passes RotePanel to the game manager, whose OnclickRote shows it if set.
 */
#include "powerups/on_click_rot.h"

#include "board/game_manager.h"
#include "engine/log.h"

namespace zellory {

void ONCLickRot::OnMouseUpAsButton() {
  zel::Debug::Log("Rot");
  if (GameManager* gm = GameManager::Instance.get()) gm->OnclickRote(RotePanel.get());
}

}  // namespace zellory
