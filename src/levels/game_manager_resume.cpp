// GameManager's part in carrying on a kept game: the star bar as the kept game had filled it.
#include <algorithm>

#include "board/game_manager.h"
#include "engine/ui.h"
#include "levels/level_creater.h"

namespace zellory {

void GameManager::RestoreStars(int32_t stars) {
  const LevelCreater* lc = LevelCreater::Instance.get();
  const int32_t target = lc ? std::max<int32_t>(1, lc->AmountOfStar) : 1;
  starsFilled_ = stars;
  FillAmount = std::min(1.0f, static_cast<float>(stars) / static_cast<float>(target));
  if (zel::Image* bar = FillIamge.get()) bar->SetFillAmount(FillAmount);
  UpdateStarText();
}

}  // namespace zellory
