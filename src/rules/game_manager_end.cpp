// GameManager's part in the end of a game: the grey-out of the board, the two-stage end-of-game
// step shared by game overs and level wins, the panel switch, the focus flag and medal saving.
#include <string>

#include "board/calculation.h"
#include "board/game_manager.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/prefs.h"
#include "engine/sprite.h"
#include "shared/game_shared.h"
#include "shared/object_stroller.h"

namespace zellory {

void GameManager::OnGameOver() {
  // One grey-out per game: a second trigger that arrives after the first has started (a bomb's
  // closing step while the board is already greying) must not start another.
  if (GameOverStarted) return;
  GameOverStarted = true;
  zel::Debug::Log("OnGameOver");
  InvokeRepeating("ChangeSprite", 0, kGreyOutPeriod);
}

void GameManager::ChangeSprite() {
  auto& cells = Calculation::isReservedBlock;
  if (index >= 0 && index < static_cast<int>(cells.size())) {
    if (zel::GameObject* cell = cells[static_cast<size_t>(index)].get()) {
      if (cell->transform().childCount() == 1) cell->transform().GetChild(0)->gameObject()->SetActive(false);
      if (cell->name == "Bomb") {
        cell->SetActive(false);
      } else if (auto* sr = cell->GetComponent<zel::SpriteRenderer>()) {
        sr->sprite = NotAvailable;
      }
    }
    ++index;
  }
  // At or past the end: drops during a grey-out after a bomb may shrink the list below index,
  // and it may be empty from the start; either way the grey-out is over.
  if (index >= static_cast<int>(cells.size())) {
    CancelInvoke("ChangeSprite");
    Invoke("OnWInTRue", kGreyOutToEndStep);
  }
}

void GameManager::OnWInTRue() {
  Calculation::IshighSore = false;
  if (zel::PlayerPrefs::GetInt(keys::Highscore) < Calculation::score) {
    zel::PlayerPrefs::SetInt(keys::Highscore, Calculation::score);
    Calculation::IshighSore = true;
  }
  Invoke("OnWinSet", kEndStepToPanels);
  PlaySound(Sound::Swap);
}

void GameManager::OnWinSet() {
  ObjectStroller* registry = ObjectStroller::Instance.get();
  if (Calculation::IshighSore) {
    PlaySound(Sound::win);
    zel::Debug::Log("HighscorePanel");
    if (registry && registry->highscorePanel) registry->highscorePanel->SetActive(true);
  }
  // A won level is rated on its result panel (over the high-score panel, which keeps the records).
  const bool rated = LevelWon() && ShowResult();
  if (!rated && !Calculation::IshighSore) {
    zel::Debug::Log("scorePanel");
    if (registry && registry->RevivePanel) registry->RevivePanel->SetActive(true);
  }
}

void GameManager::EnableThisPanelOnly(const std::vector<zel::ObjRef>& panels) {
  if (ObjectStroller* registry = ObjectStroller::Instance.get())
    for (const zel::ObjRef& p : registry->Panels)
      if (p) p->SetActive(false);
  for (const zel::ObjRef& p : panels)
    if (p) p->SetActive(true);
}

void GameManager::OnApplicationFocus(bool focus) { isFocus = focus; }

void GameManager::OnDisable() { SaveMedals(); }

void GameManager::OnApplicationQuit() { SaveMedals(); }

void GameManager::SaveMedals() const {
  zel::PlayerPrefs::SetInt(keys::Gold_M, Calculation::Gold_M);
  zel::PlayerPrefs::SetInt(keys::silver_M, Calculation::silver_M);
  zel::PlayerPrefs::SetInt(keys::Brown_M, Calculation::Brown_M);
}

}  // namespace zellory
