// The score display: it counts up to the game's score one point at a time, at a pace that keeps
// every catch-up under a second, shows a level-up pop-up with medals every 500 points, and keeps
// the best-score label current. In best-score-only mode it just shows the stored best.
#pragma once

#include <cstdint>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/ui.h"
#include "shared/game_shared.h"

namespace zellory {

// Medals one milestone awards (each 0 or 1).
struct MedalAward {
  int gold = 0, silver = 0, bronze = 0;
  bool operator==(const MedalAward&) const = default;
};

class ScoreManager : public zel::Behaviour {
  ZEL_COMPONENT(ScoreManager)
  ZEL_OPERATIONS(ScoreManager, UpdateScore)
 public:
  static constexpr int kMilestone = 500;
  // Text of the pop-up's label before the milestone's value (two spaces).
  static constexpr const char* kPopupPrefix = "score  +";

  zel::Handle<zel::Text> ScoreText;
  zel::Handle<zel::Text> HighScoreText;  // may be absent
  zel::Handle<zel::Text> High;           // best-score-only mode
  // First child holds: 0 gold, 1 silver, 2 bronze indicator, 3 the milestone label.
  zel::ObjRef LevelUp_Panel;
  bool OnlyHighcore = false;
  // The stored best the labels show; the falling mode keeps its own.
  const char* BestKey = keys::Highscore;

  void OnEnable() override;
  void Update() override;
  // One count-up step (or a few, see stepsPerCall_).
  void UpdateScore();
  // Milestone check after each step.
  void showLevelPopUP();

  static MedalAward MedalsForMilestone(int milestone);

  int displayed() const { return score; }
  // Shows the game's score at once, its milestones counted as passed: a kept game carried on
  // earned their medals and pop-ups in its first run (scores/score_manager_resume.cpp).
  void ShowKeptScore();
  bool counting() const { return scoreupdating; }

 private:
  // Brings the display to a new score: counts up to it, or shows it at once when lower.
  void CatchUp();
  void Step();
  void StopCountUp();

  int32_t score = 0;      // what the display shows
  int32_t Pre_score = 0;  // last milestone passed
  bool scoreupdating = false;
  // The timer cannot repeat faster than the engine's minimum period; for big targets each call
  // takes several unit steps so the catch-up still ends within a second and no milestone is
  // skipped.
  int stepsPerCall_ = 1;
};

}  // namespace zellory
