/*
 * Finds the best landing by trying them all on a copy of the field. ChooseFallingPlan turns the
 * piece, shifts it, drops it and scores the result, while FallingField answers which cells are
 * open. The field is not changed by the search, so each try starts from the same cells.
 */
#include "tools/falling_strategy.h"

#include <algorithm>

namespace zellory::tools {

bool FallingField::Occupied(zel::Vec2 p) const {
  return std::find(occupied_.begin(), occupied_.end(), p) != occupied_.end();
}

void FallingField::Set(zel::Vec2 p) {
  if (!Occupied(p)) occupied_.push_back(p);
}

bool FallingField::AllOpen(const std::vector<zel::Vec2>& cells) const {
  return std::all_of(cells.begin(), cells.end(), [this](zel::Vec2 p) { return Open(p); });
}

std::vector<zel::Vec2> FallingField::Turned(const std::vector<zel::Vec2>& cells) const {
  if (cells.empty()) return cells;
  const zel::Vec2 pivot = cells[0];
  std::vector<zel::Vec2> turned;
  // With the pivot at (4, 10), the cell to its right at (5, 10) goes to (4, 9), below it.
  for (const zel::Vec2& c : cells) turned.push_back({pivot.x + (c.y - pivot.y), pivot.y - (c.x - pivot.x)});
  for (float dx : {0.0f, -1.0f, 1.0f}) {
    std::vector<zel::Vec2> tried = turned;
    for (zel::Vec2& c : tried) c.x += dx;
    if (AllOpen(tried)) return tried;
  }
  return cells;
}

bool FallingField::Shift(std::vector<zel::Vec2>& cells, float dx) const {
  std::vector<zel::Vec2> moved = cells;
  for (zel::Vec2& c : moved) c.x += dx;
  // All cells move or none: the caller's piece is untouched when one is blocked.
  if (!AllOpen(moved)) return false;
  cells = std::move(moved);
  return true;
}

std::vector<zel::Vec2> FallingField::Dropped(std::vector<zel::Vec2> cells) const {
  // Needs at least one cell: AllOpen is true for an empty list, so the loop would not end.
  // ChooseFallingPlan returns early for an empty piece.
  for (;;) {
    std::vector<zel::Vec2> below = cells;
    for (zel::Vec2& c : below) c.y -= 1;
    if (!AllOpen(below)) return cells;
    cells = std::move(below);
  }
}

int FallingField::RowsCompleted(const std::vector<zel::Vec2>& cells) const {
  std::vector<float> rows;
  // Lists each row once, so a row holding several cells of the piece is not counted twice.
  for (const zel::Vec2& c : cells)
    if (std::find(rows.begin(), rows.end(), c.y) == rows.end()) rows.push_back(c.y);
  int full = 0;
  for (float y : rows) {
    bool all = true;
    for (int x = kLeft; x <= kRight && all; ++x) {
      const zel::Vec2 p{static_cast<float>(x), y};
      all = Occupied(p) || std::find(cells.begin(), cells.end(), p) != cells.end();
    }
    if (all) ++full;
  }
  return full;
}

std::optional<FallingPlan> ChooseFallingPlan(const FallingField& field, const std::vector<zel::Vec2>& piece) {
  if (piece.empty()) return std::nullopt;
  std::optional<FallingPlan> best;
  std::vector<zel::Vec2> turned = piece;
  for (int turns = 0; turns < 4; ++turns) {
    // Turns build on each other, including any sideways step Turned made, just as repeated presses
    // would.
    if (turns > 0) turned = field.Turned(turned);
    for (int shift = -(FallingField::kRight - 1); shift <= FallingField::kRight - 1; ++shift) {
      std::vector<zel::Vec2> cells = turned;
      bool reached = true;
      // Goes column by column, so a blocked column also rules out those beyond it. Shift 0 skips
      // the loop, so a piece with cells gets a plan in any case.
      for (int s = 0; s < std::abs(shift) && reached; ++s) reached = field.Shift(cells, shift < 0 ? -1.0f : 1.0f);
      if (!reached) continue;
      const std::vector<zel::Vec2> landed = field.Dropped(cells);
      FallingPlan plan;
      plan.turns = turns;
      plan.shift = shift;
      plan.rows = field.RowsCompleted(landed);
      plan.landing = landed[0].y;
      for (const zel::Vec2& c : landed) plan.landing = std::max(plan.landing, c.y);
      // Strict comparisons keep the earlier plan on a tie, which is why the loop order settles
      // turns and shift. One row with top 3 beats no row with top 1.
      const bool better = !best || plan.rows > best->rows ||
                          (plan.rows == best->rows && plan.landing < best->landing);
      if (better) best = plan;
    }
  }
  return best;
}

}  // namespace zellory::tools
