#include "levels/level_bombs.h"

namespace zellory {

// Countdown bombs on the board are not in the game yet; the level table already names them, so
// they appear here as soon as they are.
void PlaceLevelBombs(const std::vector<int32_t>& /*startCounts*/) {}

}  // namespace zellory
