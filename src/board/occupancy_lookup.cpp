/*
 * Splits the record once into a 64-bit mask and a leftover list, so looking up a whole board
 * position takes one shift.
 */
#include "board/occupancy_lookup.h"

namespace zellory {

OccupancyLookup::OccupancyLookup(const std::vector<zel::Vec2>& record) {
  for (const zel::Vec2& p : record) {
    const int bit = BitOf(p);
    if (bit >= 0)
      board_ |= uint64_t{1} << bit;
    else
      others_.push_back(p);
  }
}

int OccupancyLookup::BitOf(zel::Vec2 p) {
  // Written so that a NaN fails every test and lands among the others.
  if (!(p.x >= 1 && p.x <= 8 && p.y >= -8 && p.y <= -1)) return -1;
  const int x = static_cast<int>(p.x), y = static_cast<int>(-p.y);
  if (static_cast<float>(x) != p.x || static_cast<float>(-y) != p.y) return -1;
  // Row by row from the top left: (1,-1) is bit 0, (8,-1) bit 7, (8,-8) bit 63.
  return (y - 1) * 8 + (x - 1);
}

bool OccupancyLookup::Reserved(zel::Vec2 p) const {
  const int bit = BitOf(p);
  if (bit >= 0) return (board_ >> bit) & 1;
  for (const zel::Vec2& o : others_)
    if (o == p) return true;
  return false;
}

}  // namespace zellory
