// A read-only copy of the occupancy record for a burst of lookups while the record stays as it is
// (the placement walk asks about every cell of every placement): whole board positions are bits of
// one word, anything else is kept aside and compared the way the record's own lookup does.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math.h"

namespace zellory {

class OccupancyLookup {
 public:
  explicit OccupancyLookup(const std::vector<zel::Vec2>& record);
  // The same answer as Calculation::IsReserved(p) at the time of the copy.
  bool Reserved(zel::Vec2 p) const;
  // True when every recorded position is a whole board position; then ReservedCell answers for
  // whole positions.
  bool OnlyBoardCells() const { return others_.empty(); }
  bool ReservedCell(int x, int y) const {
    if (x < 1 || x > 8 || y < -8 || y > -1) return false;
    return (board_ >> ((-y - 1) * 8 + (x - 1))) & 1;
  }

 private:
  // Bit of a whole board position (1..8, -8..-1); -1 for any other position.
  static int BitOf(zel::Vec2 p);

  uint64_t board_ = 0;
  std::vector<zel::Vec2> others_;  // positions off the board or between whole numbers
};

}  // namespace zellory
