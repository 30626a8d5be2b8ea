/*
 * Ties the board's and the rules' events to the level objects. The handlers here look up their
 * target at the moment of the call and do nothing when it is missing.
 */
#include "levels/level_mode_hooks.h"

#include "board/block_drag.h"
#include "engine/object.h"
#include "levels/level_creater.h"
#include "levels/level_manager.h"
#include "levels/star_effect.h"
#include "shared/level_hooks.h"

namespace zellory {

namespace {

void HideTutorialHint() {
  if (LevelCreater* lc = LevelCreater::Instance.get())
    if (zel::GameObject* hint = lc->TutorialImage.get(); hint && hint->activeSelf()) hint->SetActive(false);
}

// Reaches the markers through the slot's own BlockDrag, and hides both lists without asking which
// level is played.
void HideTutorialMarkers(zel::GameObject* slot) {
  BlockDrag* drag = slot ? slot->GetComponent<BlockDrag>() : nullptr;
  Level_Manager* lm = drag ? drag->Level_Manager.get() : nullptr;
  if (!lm) return;
  for (const zel::ObjRef& o : lm->Level1Blink)
    if (o) o->SetActive(false);
  for (const zel::ObjRef& o : lm->Level2Blink)
    if (o) o->SetActive(false);
}

void KeepExplodedBomb(zel::GameObject* bomb) {
  if (LevelCreater* lc = LevelCreater::Instance.get()) lc->Boom = bomb;
}

}  // namespace

// Both LevelCreater and Level_Manager call this from Awake; the second call assigns the same
// functions again.
void SetLevelHooks() {
  level_hooks::starRollHit = PutStarOnPiece;
  level_hooks::cellCleared = LaunchStarFrom;
  level_hooks::pieceLifted = HideTutorialHint;
  level_hooks::tutorialLinesCleared = HideTutorialMarkers;
  level_hooks::bombOffered = KeepExplodedBomb;
}

}  // namespace zellory
