// Level_Manager: the level-mode slot set-up. When the game scene is created it writes the
// first-start values (starting at level 5) and switches the drag slots on for the level played:
// the two tutorial levels offer one slot with the fixed tutorial piece, every later level three
// slots with random pieces. Its hint markers show the tutorial's target; the first clear hides them.
#pragma once

#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"

namespace zellory {

class Level_Manager : public zel::Behaviour {
  ZEL_COMPONENT(Level_Manager)
 public:
  zel::ObjRef DragBox_0, DragBox_1, DragBox_2;  // DragBox_1 is the tutorial slot
  std::vector<zel::ObjRef> Level1Blink;
  std::vector<zel::ObjRef> Level2Blink;
  zel::ObjRef RotButton;  // set in the scene; unused

  static constexpr int kFirstStartLevel = 5;
  static constexpr int kTutorialPiece = 1;

  void Awake() override;
};

}  // namespace zellory
