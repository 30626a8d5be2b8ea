// What one level is made of: the stars that win it, how its board is built, and its countdown
// bombs. The table of every level is scene data; the builder reads the entry of the level played.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/handle.h"

namespace zellory {

struct LevelData {
  int32_t AmountOfStar = 1;    // stars that fill the bar
  int32_t NumberOfBlock = 20;  // build steps of the random board
  std::vector<int32_t> Bombs;  // start counts of the countdown bombs, one per bomb
  // A fixed board instead of a random one (the tutorial levels): 8 rows, top row first, '.' free,
  // '#' a cell, '*' a cell carrying a star. Empty for a random board.
  std::vector<std::string> Board;
};

// The pre-placed cells the scene lays out for a level with a fixed board: they wait hidden on the
// board and are shown when that level is played, each then taking its place in the occupancy
// record before the first frame.
struct FixedBoard {
  int32_t level = 0;
  std::vector<zel::ObjRef> cells;
};

}  // namespace zellory
