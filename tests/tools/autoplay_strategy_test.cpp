// The autoplay's choice of move on board situations: it completes lines when it can, keeps the
// other offered pieces placeable, honours the tutorial's target cell and gives up only when
// nothing fits.
#include <gtest/gtest.h>

#include "tools/autoplay_strategy.h"

using zellory::tools::BoardModel;
using zellory::tools::ChooseMove;
using zellory::tools::Move;
using zellory::tools::OfferedPiece;

namespace {

// Rows top (y = -1) to bottom, '#' occupied.
BoardModel Board(const std::vector<std::string>& rows) {
  BoardModel b;
  // Character c of string r becomes cell (c + 1, -(r + 1)), so the gap in "###.####" given as the
  // third string is (4, -3). Rows left out or cut short stay empty, which is why {} stands for an
  // empty board.
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c)
      if (rows[r][c] == '#') b.Set(static_cast<int>(c) + 1, -static_cast<int>(r) - 1, true);
  return b;
}

// Each layout starts at (1, -1), and a move's x and y say where that cell lands: kBar3 dropped at
// (6, -1) covers (6, -1), (7, -1) and (8, -1).
const std::vector<zel::Vec2> kSingle{{1, -1}};
const std::vector<zel::Vec2> kBar3{{1, -1}, {2, -1}, {3, -1}};
const std::vector<zel::Vec2> kSquare3{{1, -1}, {2, -1}, {3, -1}, {1, -2}, {2, -2}, {3, -2}, {1, -3}, {2, -3}, {3, -3}};
const std::vector<zel::Vec2> kColumn2{{1, -1}, {1, -2}};

OfferedPiece Piece(int slot, std::vector<zel::Vec2> layout) { return OfferedPiece{slot, std::move(layout), {}}; }

}  // namespace

TEST(AutoplayStrategy, ChoosesTheDropAPlayerWould) {
  struct Case {
    const char* name;
    std::vector<std::string> board;
    std::vector<OfferedPiece> pieces;
    // Slot, x, y and completed lines, in that order. {3, 6, -1, 2} is slot 3 dropped at (6, -1),
    // where the bar fills the last three cells of row -1 and, with (8, -1), the last cell of
    // column 8.
    Move want;
  } cases[] = {
      {"empty board: the corner", {}, {Piece(1, kSingle)}, {1, 1, -1, 0}},
      {"the gap of a nearly full row",
       {"", "", "###.####"},
       {Piece(1, kSingle)},
       {1, 4, -3, 1}},
      {"a bar that completes a row beats a single cell that completes nothing",
       {"", "", "", "", "", "##...###"},
       {Piece(1, kSingle), Piece(2, kBar3)},
       {2, 3, -6, 1}},
      {"the bar that ends a row and a column through its end cell",
       {"#####...", ".......#", ".......#", ".......#", ".......#", ".......#", ".......#", ".......#"},
       {Piece(1, kSingle), Piece(3, kBar3)},
       {3, 6, -1, 2}},
      {"the only piece that fits is played",
       {"#.#.#.#.", "#.#.#.#.", "#.#.#.#.", "#.#.#.#.", "#.#.#.#.", "#.#.#.#.", "#.#.#.#.", ".#.#.#.#"},
       {Piece(1, kSquare3), Piece(2, kBar3), Piece(3, kColumn2)},
       {3, 2, -1, 0}},
  };
  for (const Case& c : cases) {
    const auto m = ChooseMove(Board(c.board), c.pieces);
    // Stops here on an empty optional, since the checks below dereference it.
    ASSERT_TRUE(m.has_value()) << c.name;
    EXPECT_EQ(m->slot, c.want.slot) << c.name;
    EXPECT_EQ(m->x, c.want.x) << c.name;
    EXPECT_EQ(m->y, c.want.y) << c.name;
    EXPECT_EQ(m->lines, c.want.lines) << c.name;
  }
}

TEST(AutoplayStrategy, TheTutorialTargetAndSentBackMovesAreRespected) {
  OfferedPiece tutorial = Piece(2, kColumn2);
  // Ties entry 0 of the layout to (4, -5), so even on an empty board a single drop is allowed.
  tutorial.required = {{0, {4, -5}}};
  auto m = ChooseMove(BoardModel{}, {tutorial});
  ASSERT_TRUE(m);
  EXPECT_EQ(m->x, 4);
  EXPECT_EQ(m->y, -5);
  EXPECT_FALSE(ChooseMove(BoardModel{}, {tutorial}, {*m})) << "the only allowed drop was sent back";

  // The corner is what an empty board gives a single cell, so sending it back forces a different
  // choice; which one is left open.
  m = ChooseMove(BoardModel{}, {Piece(1, kSingle)}, {Move{1, 1, -1, 0}});
  ASSERT_TRUE(m);
  EXPECT_FALSE(m->x == 1 && m->y == -1);
}

TEST(AutoplayStrategy, NothingFitsNoMove) {
  // Half the cells are free, but no two of them side by side, so neither the square nor the bar
  // fits. Columns 2, 4, 6 and 8 are open for seven rows, enough for the column of two.
  std::vector<std::string> rows(7, "#.#.#.#.");
  rows.push_back(".#.#.#.#");
  const BoardModel full = Board(rows);
  EXPECT_FALSE(ChooseMove(full, {Piece(1, kSquare3), Piece(2, kBar3)}));
  EXPECT_TRUE(ChooseMove(full, {Piece(1, kColumn2)}));
  EXPECT_FALSE(ChooseMove(BoardModel{}, {})) << "no pieces, no move";
}

TEST(AutoplayStrategy, PlacingClearsRowsAndColumnsTogether) {
  BoardModel b = Board({"#######.", ".......#", ".......#", ".......#", ".......#", ".......#", ".......#", ".......#"});
  // The cell at (8, -1) ends row -1 and column 8 at once. Both must be found before either is
  // cleared, or emptying the row would reopen the column and the count would be 1.
  EXPECT_EQ(b.Place({{8, -1}}), 2);
  for (int x = 1; x <= 8; ++x)
    for (int y = -1; y >= -8; --y) EXPECT_FALSE(b.Occupied(x, y)) << x << "," << y;
}
