/*
 * Finds a move by brute force: each offered piece is tried with its top-left on each of the 64
 * cells. A candidate is shifted into board coordinates, tested for room and required cells, then
 * played on a copy of the board to count its lines, so the caller's board stays unchanged. Cells
 * travel as floats and are cut to int wherever the board is read or written.
 */
#include "tools/autoplay_strategy.h"

#include <algorithm>

namespace zellory::tools {

namespace {

// Row by row from the top-left: (1, -1) gives 0, (8, -1) gives 7, (1, -2) gives 8. Valid only for
// positions that pass Inside, which the callers check first.
size_t Index(int x, int y) { return static_cast<size_t>((-y - 1) * 8 + (x - 1)); }

bool MeetsRequirements(const OfferedPiece& p, const std::vector<zel::Vec2>& cells) {
  for (const auto& [index, where] : p.required)
    if (index < 0 || static_cast<size_t>(index) >= cells.size() || cells[static_cast<size_t>(index)].x != where.x ||
        cells[static_cast<size_t>(index)].y != where.y)
      return false;
  return true;
}

}  // namespace

bool BoardModel::Occupied(int x, int y) const { return Inside(x, y) && cells_[Index(x, y)]; }

void BoardModel::Set(int x, int y, bool on) {
  if (Inside(x, y)) cells_[Index(x, y)] = on;
}

int BoardModel::Place(const std::vector<zel::Vec2>& cells) {
  for (const zel::Vec2& c : cells) Set(static_cast<int>(c.x), static_cast<int>(c.y), true);
  std::vector<int> rows, cols;
  for (int i = 1; i <= 8; ++i) {
    bool row = true, col = true;
    for (int j = 1; j <= 8; ++j) {
      row = row && Occupied(j, -i);
      col = col && Occupied(i, -j);
    }
    if (row) rows.push_back(-i);
    if (col) cols.push_back(i);
  }
  // Clearing waits until both lists are complete, so a row and a column that cross both count;
  // clearing the row earlier would leave a gap in the column.
  for (int y : rows)
    for (int x = 1; x <= 8; ++x) Set(x, y, false);
  for (int x : cols)
    for (int y = -1; y >= -8; --y) Set(x, y, false);
  return static_cast<int>(rows.size() + cols.size());
}

void ShiftInto(const std::vector<zel::Vec2>& layout, int x, int y, std::vector<zel::Vec2>& out) {
  out.clear();
  // The layout starts at (1, -1), hence the offsets: for a target of (3, -4), cell (2, -1) lands
  // on (4, -4).
  for (const zel::Vec2& c : layout) out.push_back({c.x + static_cast<float>(x - 1), c.y + static_cast<float>(y + 1)});
}

bool Fits(const BoardModel& board, const std::vector<zel::Vec2>& cells) {
  for (const zel::Vec2& c : cells) {
    const int x = static_cast<int>(c.x), y = static_cast<int>(c.y);
    if (!BoardModel::Inside(x, y) || board.Occupied(x, y)) return false;
  }
  return true;
}

std::optional<Move> ChooseMove(const BoardModel& board, const std::vector<OfferedPiece>& pieces,
                               const std::vector<Move>& excluded) {
  std::optional<Move> best;
  std::vector<zel::Vec2> cells;
  for (const OfferedPiece& p : pieces) {
    for (int x = 1; x <= 8; ++x) {
      for (int y = -1; y >= -8; --y) {
        ShiftInto(p.layout, x, y, cells);
        if (!Fits(board, cells) || !MeetsRequirements(p, cells)) continue;
        if (std::any_of(excluded.begin(), excluded.end(),
                        [&](const Move& m) { return m.slot == p.slot && m.x == x && m.y == y; }))
          continue;
        BoardModel after = board;
        const int lines = after.Place(cells);
        // Strictly greater, so the first placement found wins a tie and the loop order decides.
        if (!best || lines > best->lines) best = Move{p.slot, x, y, lines};
      }
    }
  }
  return best;
}

}  // namespace zellory::tools
