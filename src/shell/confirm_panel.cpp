#include "shell/confirm_panel.h"

#include "board/calculation.h"
#include "engine/object.h"
#include "shared/object_stroller.h"

namespace zellory {

bool ConfirmPanel::GameInProgress() {
  if (Calculation::NumOfMoves <= 0) return false;
  // Once an end panel is up the game is over and counted; nothing is lost any more.
  if (ObjectStroller* r = ObjectStroller::Instance.get())
    for (const zel::ObjRef& p : {r->highscorePanel, r->RevivePanel, r->scorePanel})
      if (p && p->activeSelf()) return false;
  return true;
}

void ConfirmPanel::Ask(std::function<void()> action) {
  if (!GameInProgress()) {
    if (action) action();
    return;
  }
  pending_ = std::move(action);
  gameObject()->SetActive(true);
}

void ConfirmPanel::Yes() {
  std::function<void()> action = std::move(pending_);
  pending_ = nullptr;
  gameObject()->SetActive(false);
  if (action) action();
}

void ConfirmPanel::No() {
  pending_ = nullptr;
  gameObject()->SetActive(false);
}

}  // namespace zellory
