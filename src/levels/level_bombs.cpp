/*
 * Hands the level's start counts to the bomb rules as plain ints, order kept.
 */
#include "levels/level_bombs.h"

#include "rules/countdown_bombs.h"

namespace zellory {

void PlaceLevelBombs(const std::vector<int32_t>& startCounts) {
  PlaceCountdownBombs(std::vector<int>(startCounts.begin(), startCounts.end()));
}

}  // namespace zellory
