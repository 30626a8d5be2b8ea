/*
 * Shows a kept score at once, ending any count first.
 */
#include <string>

#include "board/calculation.h"
#include "engine/ui.h"
#include "scores/score_manager.h"

namespace zellory {

void ScoreManager::ShowKeptScore() {
  StopCountUp();
  score = Calculation::score;
  // 1730 gives 1500, so the next pop-up comes at 2000.
  Pre_score = score / kMilestone * kMilestone;
  if (zel::Text* t = ScoreText.get()) t->text = std::to_string(score);
}

}  // namespace zellory
