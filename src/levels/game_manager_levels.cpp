// GameManager's part in level mode: the star bar that collected stars fill, the level win when it
// is full, the level label, and the result panel that follows a won level's end-of-game step.
#include <algorithm>
#include <string>

#include "board/calculation.h"
#include "board/game_manager.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "levels/level_choice.h"
#include "levels/level_creater.h"
#include "shared/object_stroller.h"
#include "shared/game_shared.h"

namespace zellory {

namespace {
constexpr float kBarStepSeconds = 0.01f;
constexpr float kWinToEndStep = 0.4f;
}  // namespace

void GameManager::Fill() {
  const LevelCreater* lc = LevelCreater::Instance.get();
  const int32_t target = lc ? std::max<int32_t>(1, lc->AmountOfStar) : 1;
  ++starsFilled_;
  // Counted rather than summed: n shares of 1/n need not add up to 1 in single precision, and a
  // bar that stopped short of full would never win the level.
  FillAmount = std::min(1.0f, static_cast<float>(starsFilled_) / static_cast<float>(target));
  StartCoroutine(StartFill());
}

zel::Routine GameManager::StartFill() {
  for (;;) {
    zel::Image* bar = FillIamge.get();
    if (!bar) co_return;
    if (bar->fillAmount() > FillAmount) {
      UpdateStarText();
      co_return;
    }
    bar->SetFillAmount(bar->fillAmount() + SpeedImageFill);
    if (bar->fillAmount() >= 1) {
      OnWIn();
      UpdateStarText();
      co_return;
    }
    co_await zel::WaitForSeconds{kBarStepSeconds};
  }
}

void GameManager::OnWIn() {
  // Two bar routines can both reach the top (stars collected close together); one win only.
  if (levelWon_) return;
  levelWon_ = true;
  ObjectStroller* registry = ObjectStroller::Instance.get();
  zel::GameObject* board = BlockParent.get();
  const auto& positions = Calculation::isReserved;
  const auto& cells = Calculation::isReservedBlock;
  for (size_t k = 0; k < positions.size(); ++k) {
    if (zel::GameObject* tmpl = registry ? registry->Blast.get() : nullptr) {
      zel::GameObject* burst = zel::Instantiate(tmpl, board);
      burst->transform().localPosition = {positions[k].x, positions[k].y, -1};
      zel::Destroy(burst, kBurstLifetime);
    }
    if (k < cells.size())
      if (zel::GameObject* cell = cells[k].get()) zel::Destroy(cell);
  }
  // Every cell has left the board, dropped ones as well as level cells.
  Calculation::isReserved.clear();
  Calculation::isReservedBlock.clear();
  PlaySound(Sound::wow);
  Invoke("OnWInTRue", kWinToEndStep);
}

void GameManager::UpdateStarText() {
  if (zel::Text* label = LevelText.get()) label->text = std::to_string(LevelChoice::LevelToPlay());
}

bool GameManager::ShowResult() {
  zel::GameObject* panel = ResultPanel.get();
  if (!panel) return false;
  panel->SetActive(true);
  return true;
}

}  // namespace zellory
