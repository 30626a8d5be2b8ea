#include "levels/level_choice.h"

#include "engine/prefs.h"
#include "shared/game_shared.h"

namespace zellory {

int32_t LevelChoice::chosen_ = 0;

int32_t LevelChoice::Stored() { return zel::PlayerPrefs::GetInt(keys::Level); }

bool LevelChoice::WriteFirstStartValues(int32_t firstLevel) {
  if (Stored() != 0) return false;
  zel::PlayerPrefs::SetInt(keys::Rote, keys::kFirstRunRote);
  zel::PlayerPrefs::SetInt(keys::Bomb, keys::kFirstRunBomb);
  // The opening best of 100 never replaces a better one already stored (settings kept from before
  // levels existed, or a "Level" lost on its own): a player's best score is never lowered.
  if (zel::PlayerPrefs::GetInt(keys::Highscore) < keys::kFirstRunHighscore)
    zel::PlayerPrefs::SetInt(keys::Highscore, keys::kFirstRunHighscore);
  zel::PlayerPrefs::SetInt(keys::Level, firstLevel);
  return true;
}

int32_t LevelChoice::LevelToPlay() { return Unlocked(chosen_) ? chosen_ : Stored(); }

}  // namespace zellory
