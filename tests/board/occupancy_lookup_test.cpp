// The placement walk's copy of the occupancy record answers every probe exactly as the record's
// own lookup does, and so does its whole-number lookup where it gives one: whole board cells,
// the board's edges and the cells just outside them, places between whole numbers, negative zero
// and NaN, for records that hold such places too.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "board/calculation.h"
#include "board/occupancy_lookup.h"

using zellory::Calculation;
using zellory::OccupancyLookup;

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();

class OccupancyLookupTest : public ::testing::Test {
 protected:
  void SetUp() override { Calculation::ResetForNewRun(); }
  void TearDown() override { Calculation::ResetForNewRun(); }
};

TEST_F(OccupancyLookupTest, AnswersLikeTheRecordItself) {
  const std::vector<std::vector<zel::Vec2>> records = {
      {},
      {{1, -1}, {8, -8}, {8, -1}, {1, -8}},         // the corners
      {{4, -5}, {4, -5}},                            // a place recorded twice
      {{0, -1}, {9, -3}, {3, 0}, {2, -9}},           // just outside each edge
      {{2.5f, -3}, {3, -3.5f}, {-0.0f, -2}},         // between whole numbers, negative zero
      {{kNaN, -1}, {5, kNaN}, {1e9f, -1}, {6, -6}},  // nonsense beside a board cell
  };
  std::vector<zel::Vec2> probes;
  for (int x = -1; x <= 10; ++x)
    for (int y = 1; y >= -10; --y) probes.push_back({static_cast<float>(x), static_cast<float>(y)});
  for (const zel::Vec2 p : {zel::Vec2{2.5f, -3}, {3, -3.5f}, {0.0f, -2}, {-0.0f, -2}, {kNaN, -1}, {5, kNaN}, {1e9f, -1}})
    probes.push_back(p);

  for (size_t r = 0; r < records.size(); ++r) {
    SCOPED_TRACE(r);
    Calculation::isReserved = records[r];
    const OccupancyLookup lookup(Calculation::isReserved);
    for (const zel::Vec2 p : probes)
      EXPECT_EQ(lookup.Reserved(p), Calculation::IsReserved(p)) << "(" << p.x << ", " << p.y << ")";
    // The whole-number answers, for records of board cells only.
    if (!lookup.OnlyBoardCells()) continue;
    for (int x = -1; x <= 10; ++x)
      for (int y = 1; y >= -10; --y)
        EXPECT_EQ(lookup.ReservedCell(x, y), Calculation::IsReserved({static_cast<float>(x), static_cast<float>(y)}))
            << "(" << x << ", " << y << ")";
  }
  Calculation::isReserved = {{3, -3}, {2.5f, -3}};
  EXPECT_FALSE(OccupancyLookup(Calculation::isReserved).OnlyBoardCells());
}

}  // namespace
