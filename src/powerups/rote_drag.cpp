/*
 * Copies the stored rotate charges into Rotecount and the label each frame; a click spends one and
 * flips Calculation::RotON through GameManager::OnRotate.
 */
#include "powerups/rote_drag.h"

#include <string>

#include "board/calculation.h"
#include "board/game_manager.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/prefs.h"
#include "shared/game_shared.h"

namespace zellory {

void RoteDrag::Update() {
  Rotecount = zel::PlayerPrefs::GetInt(keys::Rote);
  zel::Text* label = text.get();
  const std::string shown = std::to_string(Rotecount);
  if (label && label->text != shown) label->text = shown;
}

void RoteDrag::OnMouseUpAsButton() {
  if (Rotecount <= 0) return;
  zel::Debug::Log("Rot");
  // Subtracts from the stored count, not Rotecount, which catches up at the next Update.
  zel::PlayerPrefs::SetInt(keys::Rote, zel::PlayerPrefs::GetInt(keys::Rote) - 1);
  if (GameManager* gm = GameManager::Instance.get()) gm->OnRotate();
}

void RoteDrag::OnClickGet() { Calculation::BombAds = false; }

}  // namespace zellory
