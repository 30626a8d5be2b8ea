// Where a level's countdown bombs enter the board: once the level board stands, one bomb per start
// count, at random free positions. The single hook between the level builder and the bombs.
#pragma once

#include <cstdint>
#include <vector>

namespace zellory {

void PlaceLevelBombs(const std::vector<int32_t>& startCounts);

}  // namespace zellory
