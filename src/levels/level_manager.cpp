/*
 * Decides from the level to play which drag slots and hint markers are on. Everything is switched
 * off or set outright, so the result does not depend on how the scene was saved.
 */
#include "levels/level_manager.h"

#include "board/block_drag.h"
#include "engine/object.h"
#include "levels/level_choice.h"
#include "levels/level_mode_hooks.h"

namespace zellory {

namespace {

void ShowAll(const std::vector<zel::ObjRef>& objects, bool show) {
  for (const zel::ObjRef& o : objects)
    if (o) o->SetActive(show);
}

void SetFixedPiece(const zel::ObjRef& slot, int index) {
  if (BlockDrag* drag = slot ? slot->GetComponent<BlockDrag>() : nullptr) drag->BlockIndexGet = index;
}

}  // namespace

void Level_Manager::Awake() {
  SetLevelHooks();
  // Comes before LevelToPlay, which reads the value stored here: a first start gives 5 and so
  // three slots.
  LevelChoice::WriteFirstStartValues(kFirstStartLevel);
  for (const zel::ObjRef* slot : {&DragBox_1, &DragBox_2, &DragBox_0})
    if (*slot) (*slot)->SetActive(false);
  const int level = LevelChoice::LevelToPlay();
  const bool tutorial = level == 1 || level == 2;
  if (tutorial) {
    SetFixedPiece(DragBox_1, kTutorialPiece);
    if (DragBox_1) DragBox_1->SetActive(true);
  } else {
    for (const zel::ObjRef* slot : {&DragBox_0, &DragBox_1, &DragBox_2})
      if (*slot) (*slot)->SetActive(true);
    // Clears any fixed piece number left on the tutorial slot.
    SetFixedPiece(DragBox_1, 0);
  }
  // Both lists are set at every level; level 2 hides the first and shows the second, level 7 hides
  // both.
  ShowAll(Level1Blink, level == 1);
  ShowAll(Level2Blink, level == 2);
}

}  // namespace zellory
