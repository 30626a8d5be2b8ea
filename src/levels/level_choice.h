// Which level a game is played at. Without a choice it is the stored level; a level picked on the
// level list (or "replay" on the result panel) is played instead while it is unlocked, that is
// from 1 up to the stored level. The choice lasts for the run of the app, so playing again after
// a lost game replays the same level.
#pragma once

#include <cstdint>

namespace zellory {

class LevelChoice {
 public:
  // The stored "Level" (0 before the first start).
  static int32_t Stored();
  // Writes the first-start values while stored "Level" reads 0: "Rote", "Bomb", "Highscore", then
  // "Level" (the level builder starts at 1, the slot set-up at 5). False when they were there.
  static bool WriteFirstStartValues(int32_t firstLevel);
  // Picks a level to play on the next load of the game scene; 0 forgets the choice.
  static void Choose(int32_t level) { chosen_ = level; }
  static int32_t Chosen() { return chosen_; }
  static bool Unlocked(int32_t level) { return level >= 1 && level <= Stored(); }
  // The chosen level when it is unlocked, otherwise the stored one.
  static int32_t LevelToPlay();
  static void Reset() { chosen_ = 0; }

 private:
  static int32_t chosen_;
};

}  // namespace zellory
