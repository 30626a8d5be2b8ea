// Behaviours of the two record panels. HighScorePanel sits on the panel opened for a new best
// score: it keeps the second and third local records, plays the end sound and hands the score to
// the online leaderboard when one is registered. HIghscore_Panel sits on a child of the
// leaderboard panel and refreshes the board when it opens.
#pragma once

#include "engine/behaviour.h"

namespace zellory {

class HighScorePanel : public zel::Behaviour {
  ZEL_COMPONENT(HighScorePanel)
 public:
  void OnEnable() override;
  // The local part alone: at most one of "Highscore2" / "Highscore3" takes the score.
  static void KeepRecords(int score);
};

class HIghscore_Panel : public zel::Behaviour {
  ZEL_COMPONENT(HIghscore_Panel)
 public:
  void OnEnable() override;
};

}  // namespace zellory
