// The level table: what every level is made of, from the two tutorials through levels whose stars,
// boards and countdown bombs grow harder as the number rises.
#pragma once

#include <vector>

#include "levels/level_data.h"

namespace zellory::levels {

// Entry n - 1 is level n.
const std::vector<LevelData>& LevelTable();
constexpr int kLevelCount = 150;

// The values of level n beyond the tutorials, as the table computes them.
int32_t StarTargetOf(int level);
int32_t BuildStepsOf(int level);
std::vector<int32_t> BombsOf(int level);

}  // namespace zellory::levels
