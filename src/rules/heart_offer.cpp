/*
 * Pays one stored heart to clear the exploded bombs, then closes the offer and has the held pieces
 * checked again. The places must be released before that check, or it would still count the bombs
 * as obstacles.
 */
#include "rules/heart_offer.h"

#include <vector>

#include "board/block_drag.h"
#include "board/calculation.h"
#include "board/game_manager.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/prefs.h"
#include "rules/bomb.h"
#include "shared/game_shared.h"
#include "shared/level_hooks.h"

namespace zellory {

bool UseHeart(zel::GameObject* offerPanel) {
  const int hearts = zel::PlayerPrefs::GetInt(keys::Heart);
  if (hearts <= 0) return false;
  zel::PlayerPrefs::SetInt(keys::Heart, hearts - 1);
  // Two bombs that went off on the same drop are both covered by the one heart.
  if (GameManager* gm = GameManager::Instance.get()) {
    // The loop walks a copy, so it stays valid even if BombList changes while bombs are released
    // and destroyed.
    const std::vector<zel::Handle<Bomb>> bombs = gm->BombList;
    for (const auto& h : bombs) {
      Bomb* b = h.get();
      if (!b || !b->exploded()) continue;
      const int i = Calculation::IndexOfReservedBlock(b->gameObject());
      if (i >= 0) Calculation::ReleaseAt(i);
      zel::Destroy(b->gameObject());
    }
  }
  if (level_hooks::bombOffered) level_hooks::bombOffered(nullptr);
  if (offerPanel) offerPanel->SetActive(false);
  BlockDrag::CheckHeldSlots();
  return true;
}

}  // namespace zellory
