// The falling-piece autoplay's choice, a beginner's: of every number of turns (0 to 3) and every
// sideways shift, the landing that completes the most rows, then the one whose top row stays
// lowest, then the fewest turns, then the leftmost. Holes are not looked at, so games stay short
// enough for a soak. Pure field arithmetic, following the mode's own rules for moves and turns.
#pragma once

#include <optional>
#include <vector>

#include "engine/math.h"
#include "falling/movement.h"

namespace zellory::tools {

class FallingField {
 public:
  // The falling mode's own field: the strategy must never plan outside what Movement allows.
  static constexpr int kLeft = Movement::kLeft, kRight = Movement::kRight, kTop = Movement::kTop,
                       kBottom = Movement::kBottom;
  static bool Inside(zel::Vec2 p) { return Movement::InField(p); }
  bool Occupied(zel::Vec2 p) const;
  bool Open(zel::Vec2 p) const { return Inside(p) && !Occupied(p); }
  void Set(zel::Vec2 p);
  bool AllOpen(const std::vector<zel::Vec2>& cells) const;

  // The piece after one quarter turn clockwise about cell 0, tried in place, a column left and a
  // column right; unchanged when all three are blocked.
  std::vector<zel::Vec2> Turned(const std::vector<zel::Vec2>& cells) const;
  // The piece moved a column (dx = -1 or 1) when it can move; false otherwise.
  bool Shift(std::vector<zel::Vec2>& cells, float dx) const;
  // The piece where it lands.
  std::vector<zel::Vec2> Dropped(std::vector<zel::Vec2> cells) const;
  // Rows the cells would complete.
  int RowsCompleted(const std::vector<zel::Vec2>& cells) const;

 private:
  std::vector<zel::Vec2> occupied_;
};

struct FallingPlan {
  int turns = 0;   // presses of the turn control
  int shift = 0;   // columns: negative left, positive right
  int rows = 0;    // rows the landing completes
  float landing = 0;  // the landed piece's top row
};

// None when the piece has no cells.
std::optional<FallingPlan> ChooseFallingPlan(const FallingField& field, const std::vector<zel::Vec2>& piece);

}  // namespace zellory::tools
