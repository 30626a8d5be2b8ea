// The slots' own fit check: a piece that fits nowhere turns grey, and the end of the game is
// scheduled once, 0.5 s after every piece still held was found to fit nowhere.
#include "board/game_fixture.h"

using zeltest::GameTest;
using zellory::Calculation;

namespace {

const std::vector<std::string> kCheckerboard = {"#.#.#.#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#",
                                                "#.#.#.#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#"};

}  // namespace

class FitCheck : public GameTest {
 protected:
  bool Grey(int k) {
    for (const zel::ObjRef& c : slot(k).currentBlock)
      if (zellory::ShownSprite(c.get()) != gm().NotAvailable) return false;
    return slot(k).NotAvailable;
  }
  std::vector<zel::Vec2> Copies(int k) {
    std::vector<zel::Vec2> out;
    for (const zel::ObjRef& c : slot(k).BlockPathChecker) out.push_back(zellory::Snap(c->transform().localPosition));
    return out;
  }
};

TEST_F(FitCheck, OnAnEmptyBoardNothingIsGrey) {
  StartWith("Block_9sq", "Block_5l", "Block_4t");
  for (int k = 1; k <= 3; ++k) {
    EXPECT_FALSE(slot(k).NotAvailable);
    EXPECT_FALSE(Grey(k));
    for (const zel::ObjRef& c : slot(k).BlockPathChecker) {
      EXPECT_EQ(c->name, "BlockPath");
      EXPECT_EQ(c->GetComponent<zel::SpriteRenderer>(), nullptr);
    }
  }
  EXPECT_EQ(Copies(1).front(), (zel::Vec2{1, -1}));
}

TEST_F(FitCheck, ASingleCellFindsTheLastFreeCornerAndCopiesStayWhereTheyFit) {
  game->StartGame();
  Board({"########", "########", "########", "########", "########", "########", "########", "#######."});
  game->FillSlot(1, "Block_1", 2);
  EXPECT_FALSE(slot(1).NotAvailable);
  EXPECT_EQ(Copies(1), (std::vector<zel::Vec2>{{8, -8}}));
}

TEST_F(FitCheck, TheSquareOfNineTurnsGreyWhenEveryWindowHoldsACell) {
  game->StartGame();
  Board({"........", "........", "..#..#..", "........", "........", "..#..#..", "........", "........"});
  game->TakeLog();
  game->FillSlot(1, "Block_9sq", 1);
  EXPECT_TRUE(Grey(1));
  const auto log = game->TakeLog();
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[log.size() - 2], "Not Available");
  EXPECT_EQ(log.back(), "1") << "the slot's rotation index";
  EXPECT_FALSE(gm().IsInvoking("OnGameOver")) << "the other pieces still fit";
}

TEST_F(FitCheck, ThreeGreySlotsScheduleTheEndOnceHalfASecondLater) {
  game->StartGame();
  Board(kCheckerboard);
  game->FillSlot(1, "Block_2h", 0);
  game->FillSlot(2, "Block_4sq", 0);
  EXPECT_FALSE(gm().IsInvoking("OnGameOver"));
  game->FillSlot(3, "Block_3h", 1);
  EXPECT_TRUE(gm().IsInvoking("OnGameOver"));
  game->RunSeconds(0.3f);
  game->FillSlot(2, "Block_4t", 0);  // qualifies again while one is pending
  game->RunSeconds(0.15f);
  EXPECT_FALSE(gm().GameOverStarted);
  game->RunSeconds(0.1f);
  EXPECT_TRUE(gm().GameOverStarted);
  EXPECT_EQ(CountLog("OnGameOver"), 1);
  game->RunSeconds(1.0f);
  EXPECT_EQ(CountLog("OnGameOver"), 1);
}

// Slots 2 and 3 are grey before slot 1's piece is dropped; whether the end comes depends on what
// the drop's clear (if any) leaves. In the second case the square of nine is checked first; the
// 2x2 square, still grey from before, must not count.
TEST_F(FitCheck, AfterADropOnlyFreshVerdictsCount) {
  struct Case {
    const char* name;
    const char* first;
    std::vector<std::string> board;
    int dropX, dropY;
    int cleared;
    bool thirdGrey;  // the 2x2 square after the drop (the square of nine stays grey)
    bool ends;
  };
  const Case cases[] = {
      {"two grey slots are enough after one drop", "Block_2h",
       {"........", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#"}, 3, -1, 0,
       true, true},
      {"a clear that made room never ends the game", "Block_1",
       {".#######", "#.######", "########", "########", "########", "########", "########", "########"}, 1, -1, 15,
       false, false},  // completes row -1 and column 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game.reset();  // each case is a fresh run
    game = std::make_unique<zellory::GameDriver>();
    StartWith(c.first, "Block_9sq", "Block_4sq");
    Board(c.board);
    game->FillSlot(2, "Block_9sq", 0);
    game->FillSlot(3, "Block_4sq", 0);
    ASSERT_TRUE(Grey(2));
    ASSERT_TRUE(Grey(3));
    EXPECT_FALSE(gm().IsInvoking("OnGameOver"));
    game->DragSlotTo(1, c.dropX, c.dropY);
    EXPECT_EQ(Calculation::Moves, 1);
    EXPECT_EQ(Calculation::TotalDestroyedBlock, c.cleared);
    EXPECT_TRUE(Grey(2));
    EXPECT_EQ(slot(3).NotAvailable, c.thirdGrey);
    for (const zel::ObjRef& cell : slot(3).currentBlock) {
      const zel::SpriteRef own = cell->GetComponent<zellory::Block>()->sprite;
      EXPECT_EQ(zellory::ShownSprite(cell.get()), c.thirdGrey ? gm().NotAvailable : own) << "grey only while blocked";
    }
    game->RunSeconds(1.0f);
    EXPECT_EQ(gm().GameOverStarted, c.ends);
    EXPECT_EQ(CountLog("OnGameOver"), c.ends ? 1 : 0);
  }
}
