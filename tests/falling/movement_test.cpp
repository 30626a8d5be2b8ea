// The falling piece's own rules: the fall step and landing, the sideways moves, the quarter turn
// with its two sideways tries, the change of pace and the settling step. Moves go through the
// mode's buttons and keys; the fall runs on the real clock.
#include "falling/falling_fixture.h"

namespace zeltest {
namespace {

using zellory::Calculation;

// One fall step after a restart of the clock at 0.7 s, and two.
constexpr float kOneStep = 0.75f, kTwoSteps = 1.45f;

TEST_F(FallingTest, LowestCellAtMinus13FallsToMinus14ThenLands) {
  SetPiece({{5, -12}, {5, -13}});
  game->RunSeconds(kOneStep);
  EXPECT_EQ(Piece(), (Cells{{5, -13}, {5, -14}}));
  EXPECT_FALSE(Occupied({5, -14}));
  game->RunSeconds(kTwoSteps - kOneStep);
  EXPECT_TRUE(Piece().empty());
  EXPECT_TRUE(Occupied({5, -13}));
  EXPECT_TRUE(Occupied({5, -14}));
}

TEST_F(FallingTest, PieceRestingOnALandedCellLandsWithoutMoving) {
  Occupy({{5, -10}});
  SetPiece({{5, -9}, {6, -9}});
  game->RunSeconds(kOneStep);
  EXPECT_TRUE(Piece().empty());
  EXPECT_TRUE(Occupied({5, -9}));
  EXPECT_TRUE(Occupied({6, -9}));
  EXPECT_EQ(Calculation::isReserved.size(), Calculation::isReservedBlock.size());
}

// Left and right, by button and by key: the walls and landed cells stop a move; the piece moves
// whole or not at all.
TEST_F(FallingTest, SidewaysMovesStopAtWallsAndCells) {
  struct Case {
    const char* what;
    Cells piece, occupied;
    bool left;
    bool byKey;
    Cells after;
  };
  const Case cases[] = {
      {"free, left button", {{5, -5}, {6, -5}}, {}, true, false, {{4, -5}, {5, -5}}},
      {"free, right key", {{5, -5}, {6, -5}}, {}, false, true, {{6, -5}, {7, -5}}},
      {"cell at x = 1, left button", {{1, -5}, {2, -5}}, {}, true, false, {{1, -5}, {2, -5}}},
      {"cell at x = 1, left key", {{2, -4}, {1, -5}}, {}, true, true, {{2, -4}, {1, -5}}},
      {"cell at x = 10, right button", {{9, -5}, {10, -5}}, {}, false, false, {{9, -5}, {10, -5}}},
      {"cell at x = 10, right key", {{10, -5}, {10, -6}}, {}, false, true, {{10, -5}, {10, -6}}},
      {"landed cell to the left of one cell", {{5, -5}, {5, -6}}, {{4, -6}}, true, false, {{5, -5}, {5, -6}}},
      {"landed cell to the right", {{5, -5}, {6, -5}}, {{7, -5}}, false, true, {{5, -5}, {6, -5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Occupy(c.occupied);
    SetPiece(c.piece);
    if (c.byKey)
      Key(c.left ? zel::Key::Left : zel::Key::Right);
    else
      Press(c.left ? "FallingLeftButton" : "FallingRightButton");
    EXPECT_EQ(Piece(), c.after);
  }
}

// The quarter turn about cell 0: in place, else a column left, else a column right of the turned
// place, else nothing; each blocked try writes the turn's log line.
TEST_F(FallingTest, QuarterTurnTriesInPlaceThenLeftThenRight) {
  struct Case {
    const char* what;
    Cells piece, occupied;
    Cells after;
    int blockedLines;
  };
  const Case cases[] = {
      {"in place", {{5, -5}, {5, -4}, {5, -6}}, {}, {{5, -5}, {6, -5}, {4, -5}}, 0},
      {"at x = 10 the turn reaches 11 and is tried one column left",
       {{10, -5}, {10, -4}, {10, -6}}, {}, {{9, -5}, {10, -5}, {8, -5}}, 1},
      {"at x = 1 the left try is outside too, the right one lands",
       {{1, -5}, {1, -4}, {1, -6}}, {}, {{2, -5}, {3, -5}, {1, -5}}, 2},
      {"into a landed cell: tried left", {{5, -5}, {5, -4}, {5, -6}}, {{6, -5}}, {{4, -5}, {5, -5}, {3, -5}}, 1},
      {"blocked in place, left and right: unchanged",
       {{5, -5}, {5, -4}, {5, -6}}, {{4, -5}, {7, -5}}, {{5, -5}, {5, -4}, {5, -6}}, 3},
      {"a turn above the top row does nothing", {{5, -1}, {4, -1}, {6, -1}}, {}, {{5, -1}, {4, -1}, {6, -1}}, 3},
      {"a turn below the bottom row does nothing",
       {{5, -14}, {6, -14}, {4, -14}}, {}, {{5, -14}, {6, -14}, {4, -14}}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Occupy(c.occupied);
    SetPiece(c.piece);
    const int before = CountLog(zellory::Movement::kTurnBlockedLog);
    Press("FallingTurnButton");
    EXPECT_EQ(Piece(), c.after);
    EXPECT_EQ(CountLog(zellory::Movement::kTurnBlockedLog) - before, c.blockedLines);
  }
}

TEST_F(FallingTest, UpArrowAndSpaceTurnToo) {
  SetPiece({{5, -5}, {5, -4}});
  Key(zel::Key::Up);
  EXPECT_EQ(Piece(), (Cells{{5, -5}, {6, -5}}));
  Key(zel::Key::Space);
  EXPECT_EQ(Piece(), (Cells{{5, -5}, {5, -6}}));
}

TEST_F(FallingTest, PaceOfTenRowsASecondAndBack) {
  SetPiece({{5, -1}});
  movement().OnMoveDownWithMoreSpeed(0.1f);
  game->RunSeconds(1.05f);
  EXPECT_EQ(Piece(), (Cells{{5, -11}}));
  movement().OnMoveDownWithMoreSpeed(0.7f);
  game->RunSeconds(0.65f);
  EXPECT_EQ(Piece(), (Cells{{5, -11}}));
  game->RunSeconds(0.1f);
  EXPECT_EQ(Piece(), (Cells{{5, -12}}));
}

TEST_F(FallingTest, SettlingStepMovesCellsAboveTheThresholdDown) {
  SetPiece({});
  Occupy({{3, 2}, {4, 1}, {5, 0}, {6, -3}});
  Calculation::YupGravity = 0;
  movement().moveDowm = 1;
  movement().OnDestroyBlock();
  EXPECT_EQ(Calculation::isReserved, (Cells{{3, 1}, {4, 0}, {5, 0}, {6, -3}}));
  ASSERT_EQ(Calculation::isReservedBlock.size(), 4u);
  for (size_t i = 0; i < 4; ++i)
    EXPECT_EQ(zellory::Snap(Calculation::isReservedBlock[i]->transform().localPosition), Calculation::isReserved[i]);
  EXPECT_EQ(CountLog("0"), 1);
}

}  // namespace
}  // namespace zeltest
