#include "shell/buy_panel.h"

#include "engine/object.h"
#include "engine/prefs.h"
#include "shared/game_shared.h"

namespace zellory {

void BuyPanel::OnEnable() {
  if (!CanAfford(zel::PlayerPrefs::GetInt(keys::Diamond))) return;
  if (BUYButton) BUYButton->interactable = true;
  if (Life) Life->SetActive(false);
}

void BuyPanel::OnCompleted() {
  const int diamonds = zel::PlayerPrefs::GetInt(keys::Diamond);
  // A press that arrives while the balance is short (a second click in the frame the button
  // turned unusable, a binding from elsewhere) must not drive the balance negative.
  if (!CanAfford(diamonds)) {
    if (BUYButton) BUYButton->interactable = false;
    return;
  }
  zel::PlayerPrefs::SetInt(keys::Heart, zel::PlayerPrefs::GetInt(keys::Heart) + kHearts);
  if (Life) {
    Life->SetActive(false);
    Life->SetActive(true);
  }
  zel::PlayerPrefs::SetInt(keys::Diamond, diamonds - kPrice);
  if (BUYButton) BUYButton->interactable = CanAfford(diamonds - kPrice);
}

}  // namespace zellory
