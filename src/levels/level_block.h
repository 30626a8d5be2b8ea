// LevelBlock: a level cell. Before its first frame it takes its board position in the occupancy
// record, or hides itself when another cell stands there already; when destroyed it gives back
// the entry it took (and only that one).
#pragma once

#include "engine/behaviour.h"

namespace zellory {

class LevelBlock : public zel::Behaviour {
  ZEL_COMPONENT(LevelBlock)
 public:
  // Level cells lie on the board like dropped cells.
  static constexpr int kCellOrder = -3;

  void Start() override;
  void OnDestroy() override;
};

}  // namespace zellory
