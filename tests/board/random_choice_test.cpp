// The random choice of the piece a slot is offered: roll of 6 becomes template 1, template 0 is
// rare, no template is offered twice at once, the star roll, and the choice always ends.
#include <map>
#include <set>

#include "board/timer.h"
#include "game_fixture.h"

using zeltest::GameTest;
using zellory::Calculation;

class RandomChoice : public GameTest {
 protected:
  // The lookup's result is dereferenced unchecked, so k must be 1 to 3, the slots that have a
  // static.
  int Held(int k) { return *Calculation::SlotIndexForTag("DragBlock_" + std::to_string(k) + "Index"); }
};

// With nothing excluded (the other slots' statics hold 6, which the draw never yields) and an
// empty board, every fill is one pass of the draw.
TEST_F(RandomChoice, OnePassOfTheDrawMakesSixIntoOneAndZeroRare) {
  game->StartGame();
  const int n = static_cast<int>(gm().Block.size());
  ASSERT_EQ(n, 11);
  constexpr int kDraws = 2400;
  std::map<int, int> seen;
  for (int i = 0; i < kDraws; ++i) {
    // Repeated on every pass, because CreateNewBlock records its choice in slot 1's static, and
    // that template would then be left out of the next draw.
    Calculation::DragBlock_1Index = Calculation::DragBlock_2Index = Calculation::DragBlock_3Index = 6;
    slot(1).CreateNewBlock();
    ++seen[Held(1)];
    if (i % 50 == 0) game->RunFrames(1);  // let the disposed pieces go
  }
  EXPECT_EQ(seen[6], 0);
  const double nn = n;
  // These are the shares of a uniform draw in which a 0 is drawn once more and a 6 counts as 1.
  // With 11 templates and 2400 draws that gives 2400/121, about 20, for template 0, 476 for
  // template 1 and 238 for each of the others.
  auto expected = [&](int index) {
    if (index == 0) return kDraws / (nn * nn);
    if (index == 1) return kDraws * (2 / nn + 2 / (nn * nn));
    return kDraws * (1 / nn + 1 / (nn * nn));
  };
  for (int index = 0; index < n; ++index) {
    if (index == 6) continue;
    // Random counts scatter by about the square root of their mean, so four times that plus 2 is
    // allowed: around 238, a count from 175 to 301 passes.
    EXPECT_NEAR(seen[index], expected(index), 4 * std::sqrt(expected(index)) + 2) << "template " << index;
  }
}

TEST_F(RandomChoice, TheThreeSlotsHoldThreeDifferentTemplatesAndAFitChangesTheSlotsTemplate) {
  for (int round = 0; round < 30; ++round) {
    if (round == 0)
      game->StartGame();
    else
      zellory::BlockDrag::RefillAllSlots();
    const int a = Held(1), b = Held(2), c = Held(3);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_NE(a, c);
    EXPECT_EQ(gm().BlockIndex, c) << "the last clone made is the last slot's piece";
    const int before = Held(1);
    slot(1).CreateNewBlock();
    EXPECT_NE(Held(1), before) << "on an empty board the first candidate fits";
    game->RunFrames(1);
  }
}

TEST_F(RandomChoice, AFreshRunNeverOffersTemplateTenFirst) {
  // Template 10 would turn up in roughly one fill in ten if it were not left out, so a single seed
  // could pass by luck.
  for (uint64_t seed = 1; seed <= 25; ++seed) {
    zellory::GameDriver::Options o;
    o.seed = seed;
    game = std::make_unique<zellory::GameDriver>(o);
    EXPECT_EQ(Calculation::DragBlock_1Index, 10);
    EXPECT_EQ(Calculation::DragBlock_2Index, 10);
    EXPECT_EQ(Calculation::DragBlock_3Index, 10);
    game->StartGame();
    for (int k = 1; k <= 3; ++k) EXPECT_NE(Held(k), 10) << "seed " << seed;
  }
}

TEST_F(RandomChoice, StarRollsCountOnlyFromLevelFourAndStampTheTime) {
  game->StartGame();
  struct Case {
    const char* level;
    bool counts;
  } cases[] = {{"", false}, {"3", false}, {"4", true}, {"12", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("level ") + c.level);
    Calculation::CurrentLevel = c.level;
    gm().AmountOfStar = 0;
    gm().lastStarTime = -1;
    game->RunSeconds(2.6f);
    for (int i = 0; i < 300; ++i) {
      const int before = gm().AmountOfStar;
      slot(1 + i % 3).CreateNewBlock();
      // The stamp is compared at the fill whose star brings the count up to the level number, such
      // as the fourth star on level 4; stars after that one are not compared.
      if (gm().AmountOfStar == Calculation::CurrentLevelNumber() && before != gm().AmountOfStar) {
        EXPECT_EQ(gm().lastStarTime, static_cast<int>(zellory::Timer::time));
      }
    }
    if (c.counts) {
      EXPECT_NEAR(gm().AmountOfStar, 100, 30) << "about one fill in three";
      EXPECT_GE(gm().lastStarTime, 2);
    } else {
      EXPECT_EQ(gm().AmountOfStar, 0);
      EXPECT_EQ(gm().lastStarTime, -1);
    }
    game->RunFrames(1);
  }
}

TEST_F(RandomChoice, AFixedIndexIsOfferedWithoutAFitTestInTheRotationItHad) {
  game->StartGame();
  // A full board would refuse template 1 in a fit test, so getting it at all shows that the test
  // was skipped.
  Board(std::vector<std::string>(8, "########"));
  slot(2).rot = 3;
  slot(2).BlockIndexGet = 1;
  slot(2).CreateNewBlock();
  EXPECT_EQ(gm().BlockIndex, 1);
  EXPECT_EQ(slot(2).rot, 3);
  EXPECT_EQ(slot(2).currentBlock.size(), 4u);
}

TEST_F(RandomChoice, WhenOnlyAnotherSlotsTemplateFitsThatOneIsOffered) {
  game->StartGame();
  // Slot 2 holds the one template that fits the single free cell. Slot 1 normally leaves out what
  // the other slots hold, so it can end with Block_1 only by giving up that exclusion.
  game->FillSlot(2, "Block_1", 0);
  Board({"########", "########", "########", "########", "########", "########", "########", "#######."});
  game->TakeLog();
  slot(1).CreateNewBlock();
  EXPECT_EQ(Held(1), game->CatalogueIndexOf("Block_1"));
  EXPECT_FALSE(slot(1).NotAvailable);
  EXPECT_EQ(game->TakeLog().back(), "BlockIndex = " + std::to_string(Held(1)));
}

TEST_F(RandomChoice, WhenNothingFitsTheChoiceEndsWithAGreyPieceAndTheGameEnds) {
  game->StartGame();
  Board(std::vector<std::string>(8, "########"));
  game->TakeLog();
  zellory::BlockDrag::RefillAllSlots();
  for (int k = 1; k <= 3; ++k) {
    EXPECT_FALSE(slot(k).currentBlock.empty());
    EXPECT_TRUE(slot(k).NotAvailable);
    for (const zel::ObjRef& c : slot(k).currentBlock)
      EXPECT_EQ(zellory::ShownSprite(c.get()), gm().NotAvailable) << "slot " << k;
  }
  EXPECT_EQ(CountLog("No piece fits the board"), 3);
  // The end of the game is expected within 0.6 s of frames, not at once, and three slots without a
  // fitting piece must still end it a single time.
  game->RunSeconds(0.6f);
  EXPECT_TRUE(gm().GameOverStarted);
  EXPECT_EQ(CountLog("OnGameOver"), 1);
}
