/*
 * Enabling the object takes the skip path at once: Revive(false), hide, open the score panel. The
 * revive button passes true and opens no panel.
 */
#include "shell/revive.h"

#include "board/calculation.h"
#include "engine/object.h"
#include "shared/object_stroller.h"

namespace zellory {

void revive::OnEnable() { OnclickSkip(); }

void revive::OnclickSkip() {
  Calculation::Revive(false);
  gameObject()->SetActive(false);
  if (ObjectStroller* registry = ObjectStroller::Instance.get())
    if (zel::GameObject* panel = registry->scorePanel.get()) panel->SetActive(true);
}

void revive::OnclickRevive() {
  gameObject()->SetActive(false);
  Calculation::Revive(true);
}

}  // namespace zellory
