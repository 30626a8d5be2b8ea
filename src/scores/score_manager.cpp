/*
 * Moves the score label toward Calculation::score. Update compares the label with the target and,
 * when no count is running, lets CatchUp start a repeating timer, whose calls to UpdateScore take
 * one or more steps of a single point. The steps must stay that small, because showLevelPopUP
 * looks for an exact match with the next milestone. The scoreupdating flag ties this together: it
 * prevents a second timer and ends a call's remaining steps once the target is reached.
 */
#include "scores/score_manager.h"

#include <cmath>
#include <string>

#include "board/calculation.h"
#include "engine/animation.h"
#include "engine/object.h"
#include "engine/prefs.h"
#include "engine/timers.h"
#include "shared/game_shared.h"

namespace zellory {

namespace {
// A null object or an index past the last child gives null, so lookups can be chained.
zel::GameObject* Child(zel::GameObject* o, int i) {
  return o && i < o->transform().childCount() ? o->transform().GetChild(i)->gameObject() : nullptr;
}
}  // namespace

// Milestones without a case of their own, such as 2500 or 5000, award one of each medal.
MedalAward ScoreManager::MedalsForMilestone(int m) {
  switch (m) {
    case 500: return {0, 0, 1};
    case 1000: return {0, 1, 0};
    case 1500: return {1, 0, 0};
    case 2000: return {0, 1, 1};
    case 3000: return {1, 1, 0};
    case 4000: return {0, 1, 1};
    case 6000: return {1, 0, 1};
    case 7000: return {0, 1, 1};
    case 9000: return {1, 1, 0};
    default: return {1, 1, 1};
  }
}

void ScoreManager::OnEnable() {
  if (OnlyHighcore && High) High->text = std::to_string(zel::PlayerPrefs::GetInt(keys::Highscore));
}

void ScoreManager::Update() {
  if (OnlyHighcore) return;
  if (!scoreupdating && ScoreText && ScoreText->text != std::to_string(Calculation::score)) CatchUp();
  if (HighScoreText) {
    const std::string best = std::to_string(zel::PlayerPrefs::GetInt(keys::Highscore));
    if (HighScoreText->text != best) HighScoreText->text = best;
  }
}

void ScoreManager::CatchUp() {
  if (Calculation::score <= score) {
    // Nothing to count up to (the score went down, or the label held other text).
    score = Calculation::score;
    ScoreText->text = std::to_string(score);
    return;
  }
  const float T = static_cast<float>(Calculation::score);
  // The pace is set as if counting from 0: for a target of 200, steps 1/200 second apart take 50
  // to 200 in 0.75 seconds.
  float period = 1.0f / T;
  stepsPerCall_ = 1;
  if (period < zel::kMinRepeatPeriod) {
    // Rounded up, so that the slower timer does not fall behind the wanted pace.
    stepsPerCall_ = static_cast<int>(std::ceil(T * zel::kMinRepeatPeriod));
    period = zel::kMinRepeatPeriod;
  }
  // The name has to match the operation listed in the header and the one cancelled in StopCountUp.
  InvokeRepeating("UpdateScore", 0, period);
  scoreupdating = true;
}

void ScoreManager::UpdateScore() {
  for (int i = 0; i < stepsPerCall_ && scoreupdating; ++i) Step();
}

void ScoreManager::Step() {
  if (!ScoreText) {
    StopCountUp();
    return;
  }
  score += 1;
  ScoreText->text = std::to_string(score);
  showLevelPopUP();
  // The target is read afresh at each step, so a score that rises during the count simply extends
  // it.
  if (score >= Calculation::score) {
    // Equal is the normal end; above means the target dropped meanwhile, so settle on it.
    if (score > Calculation::score) {
      score = Calculation::score;
      ScoreText->text = std::to_string(score);
    }
    StopCountUp();
  }
}

void ScoreManager::StopCountUp() {
  scoreupdating = false;
  CancelInvoke("UpdateScore");
}

void ScoreManager::showLevelPopUP() {
  // Wide arithmetic: the last milestone below the largest score would overflow by 500.
  const int64_t next = static_cast<int64_t>(Pre_score) + kMilestone;
  if (score != next) return;
  zel::GameObject* panel = LevelUp_Panel.get();
  zel::GameObject* holder = Child(panel, 0);
  if (zel::GameObject* label = Child(holder, 3))
    if (auto* t = label->GetComponent<zel::Text>()) t->text = kPopupPrefix + std::to_string(next);
  Pre_score = score;
  // Progress and medals are booked before the panel is checked, so they count even when there is
  // no pop-up to show.
  const MedalAward award = MedalsForMilestone(Pre_score);
  Calculation::Gold_M += award.gold;
  Calculation::silver_M += award.silver;
  Calculation::Brown_M += award.bronze;
  const int changed[3] = {award.gold, award.silver, award.bronze};
  for (int i = 0; i < 3; ++i)
    if (changed[i])
      if (zel::GameObject* indicator = Child(holder, i)) indicator->SetActive(true);
  if (!panel) return;
  // A milestone reached while the pop-up still shows plays it again from the start.
  if (panel->activeSelf())
    if (auto* anim = panel->GetComponent<zel::Animator>()) anim->Restart();
  panel->SetActive(true);
}

}  // namespace zellory
