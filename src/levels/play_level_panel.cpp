/*
 * Fills the panel from Calculation's current level. Both methods ask LevelChoice::Unlocked for
 * themselves, so playing does not depend on what the panel last showed.
 */
#include "levels/play_level_panel.h"

#include "board/calculation.h"
#include "engine/object.h"
#include "levels/level_choice.h"

namespace zellory {

void PlayLevelPanel::OnEnable() {
  if (zel::Text* t = LevelText.get()) t->text = Calculation::CurrentLevel;
  if (zel::GameObject* l = Locked.get()) l->SetActive(!LevelChoice::Unlocked(Calculation::CurrentLevelNumber()));
}

bool PlayLevelPanel::PlayChosen() {
  const int level = Calculation::CurrentLevelNumber();
  if (!LevelChoice::Unlocked(level)) return false;
  LevelChoice::Choose(level);
  return true;
}

}  // namespace zellory
