// The autoplay's choice of move, the simple one a beginner makes: the drop that completes the most
// rows and columns, and without one the first place a piece fits, scanning the slots in order and
// the board column by column from the top-left. Games stay short enough for a soak to play
// hundreds. Pure board arithmetic, so it is tested on its own; the autoplay then performs the move
// through the real pointer path.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/math.h"

namespace zellory::tools {

// Occupancy of the board: cell (x, y) with x = 1..8, y = -1..-8.
class BoardModel {
 public:
  bool Occupied(int x, int y) const;
  void Set(int x, int y, bool on);
  static bool Inside(int x, int y) { return x >= 1 && x <= 8 && y <= -1 && y >= -8; }
  // Places the cells and clears full rows and columns; returns the number of lines cleared.
  int Place(const std::vector<zel::Vec2>& cells);

 private:
  std::array<bool, 64> cells_{};
};

struct OfferedPiece {
  int slot = 0;                  // 1..3
  std::vector<zel::Vec2> layout;  // cells with the extent's top-left at (1, -1)
  // Cells that must land on a given position (the tutorial's target), as (cell index, position).
  std::vector<std::pair<int, zel::Vec2>> required;
};

struct Move {
  int slot = 0;
  int x = 1, y = -1;  // where the extent's top-left lands
  int lines = 0;      // rows and columns the drop completes
};

// The layout shifted so that its extent's top-left lands on (x, y), written into out (the search
// reuses one list for every placement it tries).
void ShiftInto(const std::vector<zel::Vec2>& layout, int x, int y, std::vector<zel::Vec2>& out);
bool Fits(const BoardModel& board, const std::vector<zel::Vec2>& cells);

// The best move among the pieces, or none when no piece fits anywhere; moves in `excluded` (ones
// the game already sent back) are not chosen again. Deterministic: ties go to the lower slot, then
// the leftmost column, then the topmost row.
std::optional<Move> ChooseMove(const BoardModel& board, const std::vector<OfferedPiece>& pieces,
                               const std::vector<Move>& excluded = {});

}  // namespace zellory::tools
