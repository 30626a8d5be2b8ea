/*
 * Prepares the panel each time it is shown: OnEnable fills in the score, rates the game, hides the
 * stars and starts the repeated calls of TrueStar, which shows one star per call and cancels
 * itself at the rating. Progress is stored at once in OnEnable, while the heart waits for the
 * third star to appear.
 */
#include "levels/win_panel.h"

#include <algorithm>
#include <string>

#include "board/calculation.h"
#include "board/game_manager.h"
#include "board/timer.h"
#include "engine/audio.h"
#include "engine/object.h"
#include "engine/prefs.h"
#include "levels/level_choice.h"
#include "shared/game_shared.h"

namespace zellory {

int32_t WinPanel::Rate(int32_t lastStarTime, float timerTime, int32_t clearedCells, int32_t droppedCells) {
  int32_t rating = 2;
  const int32_t d = lastStarTime - static_cast<int32_t>(timerTime);
  // Only a difference above 15 lowers the rating: 30 against 14.9 gives 30 - 14 = 16 and one star,
  // 30 against 15.2 gives 15 and keeps two.
  if (d >= 5) rating = d <= 15 ? 2 : 1;
  // More cells cleared than 1.25 per cell dropped; nothing dropped counts only if something cleared.
  const bool clearedMuch = droppedCells == 0
                               ? clearedCells > 0
                               : static_cast<float>(clearedCells) / static_cast<float>(droppedCells) > 1.25f;
  // Clearing outweighs time: 13 cells cleared for 10 dropped is 1.3 and earns three stars even
  // after a slow game, while 10 for 8 is exactly 1.25 and does not.
  if (clearedMuch) rating = 3;
  return rating;
}

void WinPanel::OnEnable() {
  if (zel::Text* label = highscore.get()) {
    label->text = std::to_string(Calculation::IshighSore ? zel::PlayerPrefs::GetInt(keys::Highscore) : Calculation::score);
  }
  if (zel::GameObject* best = showScore.get()) best->SetActive(Calculation::IshighSore);
  if (zel::AudioSource* music = Backmusic.get()) music->volume = kMusicVolume;
  PlaySound(Sound::win);
  const GameManager* gm = GameManager::Instance.get();
  // Each showing rates anew, so its reveal never steps past the three stars.
  i = 0;
  AmountOfStar = Rate(gm ? gm->lastStarTime : 0, Timer::time, Calculation::TotalDestroyedBlock, Calculation::NumOfMoves);
  for (const zel::ObjRef& s : star)
    if (s) s->SetActive(false);
  if (zel::GameObject* p = Parti.get()) p->SetActive(true);
  InvokeRepeating("TrueStar", kRevealPeriod, kRevealPeriod);
  // The next level is unlocked; winning an earlier level again never takes progress back.
  const int32_t next = Calculation::CurrentLevelNumber() + 1;
  zel::PlayerPrefs::SetInt(keys::Level, std::max(LevelChoice::Stored(), next));
  LevelChoice::Choose(next);
}

void WinPanel::TrueStar() {
  // Also stops the calls when the list holds fewer stars than the rating.
  if (i >= static_cast<int32_t>(star.size()) || i >= AmountOfStar) {
    CancelInvoke("TrueStar");
    return;
  }
  if (zel::GameObject* s = star[static_cast<size_t>(i)].get()) s->SetActive(true);
  PlaySound(Sound::StarEffect);
  ++i;
  if (i == AmountOfStar) {
    if (i == 3) zel::PlayerPrefs::SetInt(keys::Heart, zel::PlayerPrefs::GetInt(keys::Heart) + 1);
    CancelInvoke("TrueStar");
  }
}

}  // namespace zellory
