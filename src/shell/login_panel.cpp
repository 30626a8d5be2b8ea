/*
 * Sharing is passed on to the current GameManager and does nothing without one; the other buttons
 * open a link by name.
 */
#include "shell/login_panel.h"

#include "board/game_manager.h"
#include "shared/links.h"

namespace zellory {

void LoginPanel::OnClickShare() {
  if (GameManager* gm = GameManager::Instance.get()) gm->ShareText();
}
void LoginPanel::OnClickFB() { links::Open(links::kSocialPage); }
void LoginPanel::OnClickU2B() { links::Open(links::kVideoChannel); }

}  // namespace zellory
