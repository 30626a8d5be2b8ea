/*
 * Puts the run-long statics back to their starting values, since they outlive scene loads and
 * would carry over from one test case to the next. Instance handles are cleared as well, so none
 * still names an object of an earlier run. A new static of this kind needs its reset here.
 */
#include "shell/run_state.h"

#include "board/block_colour_collection.h"
#include "board/calculation.h"
#include "board/drag_fixed.h"
#include "board/game_manager.h"
#include "board/loading_panel.h"
#include "board/timer.h"
#include "levels/game_resume.h"
#include "levels/level_choice.h"
#include "levels/level_creater.h"
#include "scores/data.h"
#include "scores/highscore.h"
#include "levels/star_fx_controller.h"
#include "shared/object_stroller.h"
#include "shell/rot.h"
#include "shell/scene_loader.h"
#include "shell/settings_reset_notice.h"
#include "shell/sound_manager.h"

namespace zellory {

void ResetRunState() {
  Calculation::ResetForNewRun();
  loadingPanel::started = false;
  GameResume::triedThisRun = false;
  GameResume::resumed = false;
  SettingsResetNotice::shown = false;
  Timer::time = 0;
  GameManager::Instance = nullptr;
  GameManager::BlockDrag = nullptr;
  BlockColourCollection::Instance = nullptr;
  DragFixed::dragFixed = nullptr;
  SoundManager::Instance = nullptr;
  ObjectStroller::Instance = nullptr;
  LevelCreater::Instance = nullptr;
  // Called only for its side effect: taking a pending request clears it.
  SceneLoader::TakeMenuRequest();
  // The next spinner created counts as the first again.
  Rot::Is_started = false;
  Highscore::Instance = nullptr;
  Data::ResetRun();
  LevelChoice::Reset();
  starFxController::myStarFxController = nullptr;
}

}  // namespace zellory
