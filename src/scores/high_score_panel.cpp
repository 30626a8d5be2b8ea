/*
 * Reacts to the opening of two panels: one keeps the score locally and passes it to the registered
 * leaderboard, the other refreshes the leaderboard found on its parent.
 */
#include "scores/high_score_panel.h"

#include "board/calculation.h"
#include "engine/object.h"
#include "engine/prefs.h"
#include "scores/leaderboard_link.h"
#include "shared/game_shared.h"

namespace zellory {

void HighScorePanel::KeepRecords(int score) {
  // With 50 and 30 stored, a score of 40 fails this test and replaces the 30.
  if (zel::PlayerPrefs::GetInt(keys::Highscore2) < score)
    zel::PlayerPrefs::SetInt(keys::Highscore2, score);
  else if (zel::PlayerPrefs::GetInt(keys::Highscore3) < score)
    zel::PlayerPrefs::SetInt(keys::Highscore3, score);
}

void HighScorePanel::OnEnable() {
  const int score = Calculation::score;
  KeepRecords(score);
  PlaySound(Sound::Oversound);
  // Without a registered leaderboard the local records above are all there is.
  if (LeaderboardLink* board = LeaderboardLink::Registered()) board->MergeScore(score);
}

void HIghscore_Panel::OnEnable() {
  zel::GameObject* parent = gameObject()->parent();
  if (LeaderboardLink* board = LeaderboardLink::On(parent)) board->UpdateScore();
}

}  // namespace zellory
