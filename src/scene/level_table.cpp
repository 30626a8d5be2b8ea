#include "scene/level_table.h"

#include <algorithm>

namespace zellory::levels {

namespace {

// The tutorials: one fixed piece (the 2 x 2 square, its tagged cell on (4, -5)) fills the gap of
// two rows, then of two columns; the star in those lines wins the level.
const std::vector<std::string> kTutorialRows = {
    "........", "........", "........", "........", "*##..###", "###..###", "........", "........",
};
const std::vector<std::string> kTutorialColumns = {
    "...*#...", "...##...", "...##...", "...##...", "........", "........", "...##...", "...##...",
};

}  // namespace

int32_t StarTargetOf(int level) { return std::min(20, 1 + (level - 1) / 3); }

// A full board holds some 17 to 19 of the builder's pieces, and 12 to 16 are taken away again;
// more steps leave more of them, until the board is full before the steps run out.
int32_t BuildStepsOf(int level) { return std::min(30, 16 + (level - 3) / 3); }

std::vector<int32_t> BombsOf(int level) {
  const int count = level < 8 ? 0 : level < 20 ? 1 : level < 45 ? 2 : 3;
  std::vector<int32_t> bombs;
  for (int k = 0; k < count; ++k) bombs.push_back(std::max(5, 14 - level / 10 - 2 * k));
  return bombs;
}

const std::vector<LevelData>& LevelTable() {
  static const std::vector<LevelData> table = [] {
    std::vector<LevelData> t;
    t.push_back({1, 0, {}, kTutorialRows});
    t.push_back({1, 0, {}, kTutorialColumns});
    for (int level = 3; level <= kLevelCount; ++level)
      t.push_back({StarTargetOf(level), BuildStepsOf(level), BombsOf(level), {}});
    return t;
  }();
  return table;
}

}  // namespace zellory::levels
