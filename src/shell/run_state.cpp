#include "shell/run_state.h"

#include "board/block_colour_collection.h"
#include "board/calculation.h"
#include "board/drag_fixed.h"
#include "board/game_manager.h"
#include "board/loading_panel.h"
#include "board/timer.h"
#include "levels/level_choice.h"
#include "levels/level_creater.h"
#include "scores/data.h"
#include "scores/highscore.h"
#include "levels/star_fx_controller.h"
#include "shared/object_stroller.h"
#include "shell/settings_reset_notice.h"
#include "shell/sound_manager.h"

namespace zellory {

void ResetRunState() {
  Calculation::ResetForNewRun();
  loadingPanel::started = false;
  SettingsResetNotice::shown = false;
  Timer::time = 0;
  GameManager::Instance = nullptr;
  GameManager::BlockDrag = nullptr;
  BlockColourCollection::Instance = nullptr;
  DragFixed::dragFixed = nullptr;
  SoundManager::Instance = nullptr;
  ObjectStroller::Instance = nullptr;
  LevelCreater::Instance = nullptr;
  Highscore::Instance = nullptr;
  Data::ResetRun();
  LevelChoice::Reset();
  starFxController::myStarFxController = nullptr;
}

}  // namespace zellory
