// Whole games played through the pointer: drops until no offered piece fits, with the board's
// records consistent after every drop and no leftover clones piling up in the scene.
#include "board/game_fixture.h"

using zeltest::GameTest;
using zellory::Calculation;

class LongGame : public GameTest {
 protected:
  // Drops the first held piece that fits somewhere; false when none does.
  bool DropOne() {
    for (int k = 1; k <= 3; ++k) {
      int x, y;
      if (!slot(k).IsPut && FirstFit(k, &x, &y)) {
        game->DragSlotTo(k, x, y);
        return true;
      }
    }
    return false;
  }

  int Named(const std::string& name) {
    int n = 0;
    game->scene().ForEach([&](zel::GameObject* o) { n += o->name == name && !o->destroyed(); });
    return n;
  }

  void ExpectRecordsConsistent() {
    ASSERT_EQ(Calculation::isReserved.size(), Calculation::isReservedBlock.size());
    for (size_t i = 0; i < Calculation::isReserved.size(); ++i) {
      zel::GameObject* cell = Calculation::isReservedBlock[i].get();
      ASSERT_NE(cell, nullptr);
      EXPECT_EQ(zellory::Snap(cell->transform().localPosition), Calculation::isReserved[i]);
      for (size_t j = 0; j < i; ++j) EXPECT_NE(Calculation::isReserved[j], Calculation::isReserved[i]);
    }
  }
};

TEST_F(LongGame, PlaysToABoardWhereNothingFitsAndTheEndIsScheduledOnce) {
  for (uint64_t seed : {1u, 7u, 42u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    zellory::GameDriver::Options o;
    o.seed = seed;
    game = std::make_unique<zellory::GameDriver>(o);
    game->StartGame();
    int drops = 0;
    while (drops < 400 && DropOne()) {
      ++drops;
      ExpectRecordsConsistent();
    }
    ASSERT_LT(drops, 400);
    game->RunSeconds(1.0f);
    EXPECT_TRUE(gm().GameOverStarted);
    EXPECT_EQ(CountLog("OnGameOver"), 1);
    EXPECT_GT(Calculation::score, drops);
  }
}

TEST_F(LongGame, LeftoverClonesDoNotPileUp) {
  game->StartGame();
  size_t settled = 0;
  for (int set = 0; set < 12; ++set) {
    for (int d = 0; d < 3; ++d)
      if (!DropOne()) return;  // the game ended before; what was checked holds
    game->RunSeconds(2.0f);
    int held = 0;
    for (int k = 1; k <= 3; ++k) held += static_cast<int>(slot(k).currentBlock.size());
    EXPECT_EQ(Named("BlockPath"), held) << "only the current pieces' invisible copies";
    EXPECT_LE(Named("BlockPathAvibality"), 9) << "only the latest fit test's markers";
    EXPECT_EQ(CountOnBoard("Blast"), 0);
    EXPECT_EQ(CountRoots("BlastEffectHori") + CountRoots("BlastEffectVert"), 0);
    // Cells: the ones on the board and the held pieces', nothing else (no stale previews).
    int templateCells = 0;
    for (const zel::ObjRef& t : gm().Block) templateCells += static_cast<int>(t->children().size());
    EXPECT_EQ(Named("Block") - templateCells, static_cast<int>(Calculation::isReserved.size()) + held);
    int roots = 0;
    for (const auto& c : gm().BlockParent->children()) roots += c->name.rfind("Piece", 0) == 0;
    EXPECT_LE(roots, 3);
    // Stars on cells come and go with the pieces that carry them.
    const size_t now = game->scene().ObjectCount() - Calculation::isReserved.size() - 2 * held -
                       static_cast<size_t>(Named("BlockPathAvibality")) - static_cast<size_t>(Named("Star"));
    if (set == 0) settled = now;
    EXPECT_EQ(now, settled) << "set " << set;
  }
}
