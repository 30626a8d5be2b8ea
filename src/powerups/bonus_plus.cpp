/*
 * Shows the offer panel that the Bomb flag selects when clicked.
 */
#include "powerups/bonus_plus.h"

#include "engine/object.h"

namespace zellory {

void BonusPlus::OnMouseUpAsButton() {
  if (zel::GameObject* panel = (Bomb ? BombPanel : RotPanel).get()) panel->SetActive(true);
}

}  // namespace zellory
