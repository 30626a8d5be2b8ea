// Countdown bombs: taking a place on the board (and the cell standing there), the count-down per
// drop, the explosion 0.4 s after zero and what follows it with and without hearts, the heart
// offer's two answers, and the bombs that must never go off: cleared, started at zero, removed.
#include <algorithm>

#include "board/game_fixture.h"
#include "engine/prefs.h"
#include "engine/sprite.h"
#include "levels/level_creater.h"
#include "levels/level_manager.h"
#include "rules/bomb.h"
#include "rules/countdown_bombs.h"

using zeltest::GameTest;
using zellory::Bomb;
using zellory::Calculation;

namespace {

bool Has(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

}  // namespace

class Bombs : public GameTest {
 protected:
  // A game with three one-cell pieces, so drops never complete a line by chance.
  void StartSingles() { StartWith("Block_1", "Block_1", "Block_1"); }

  Bomb* Place(int x, int y, int count) {
    Bomb* b = zellory::PlaceCountdownBomb(x, y, count);
    game->RunFrames(1);  // it takes its place before its first frame
    return b;
  }

  // Drops slot k's single cell on (x, y) and runs until the drop's clearing step has counted the
  // bombs down (0.1 s + 0.2 s after the release), so the caller's clock starts there.
  void DropAndCount(int k, int x, int y) {
    game->HoldSlotAt(k, x, y);
    game->Release();
    game->RunSeconds(0.1f + 0.2f);
  }

  bool Listed(const Bomb* b) {
    for (const auto& h : gm().BombList)
      if (h.get() == b) return true;
    return false;
  }
  std::string Label(const Bomb* b) { return b->BombText ? b->BombText->text : "(no label)"; }
  zel::GameObject* HeartPanel() { return gm().HeartPanel.get(); }
};

TEST_F(Bombs, TakeTheirPlaceOnTheBoardAndReplaceACellStandingThere) {
  struct Case {
    const char* what;
    bool occupied;
  } cases[] = {{"free position", false}, {"occupied position", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game = std::make_unique<zellory::GameDriver>();
    StartSingles();
    zel::ObjRef old(c.occupied ? game->PlaceCell(3, -5) : nullptr);
    game->PlaceCell(8, -8);
    Bomb* b = Place(3, -5, 4);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->gameObject()->name, "Bomb");
    EXPECT_EQ(b->transform().localPosition.z, -5);  // depth follows the row
    const int at = Calculation::IndexOfReserved({3, -5});
    ASSERT_GE(at, 0);
    EXPECT_EQ(Calculation::isReservedBlock[static_cast<size_t>(at)].get(), b->gameObject());
    EXPECT_EQ(Calculation::isReserved.size(), 2u);
    EXPECT_EQ(Calculation::isReservedBlock.size(), 2u);
    EXPECT_TRUE(Calculation::IsReserved({8, -8}));
    EXPECT_TRUE(Listed(b));
    EXPECT_EQ(Label(b), "4");
    EXPECT_EQ(b->BombParticlesAfter3->activeSelf(), c.occupied);
    if (c.occupied) {
      EXPECT_FALSE(old);  // gone with the frame
    }
  }
}

TEST_F(Bombs, CountDownPerDropAndExplodeFourTenthsAfterZero) {
  struct Case {
    const char* what;
    int hearts;
  } cases[] = {{"no hearts: the game ends", 0}, {"hearts: the offer opens", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game = std::make_unique<zellory::GameDriver>();
    zel::PlayerPrefs::SetInt("Heart", c.hearts);
    StartSingles();
    Bomb* b = Place(8, -8, 3);
    DropAndCount(1, 1, -1);
    EXPECT_EQ(Label(b), "2");
    DropAndCount(2, 3, -1);
    EXPECT_EQ(Label(b), "1");
    game->engine().TakeSounds();
    DropAndCount(3, 5, -1);
    EXPECT_EQ(b->Moves, 0);
    EXPECT_EQ(Label(b), "0");
    game->RunSeconds(0.36f);
    EXPECT_FALSE(b->exploded());
    for (int frame = 0; frame < 6 && !b->exploded(); ++frame) game->RunFrames(1);
    ASSERT_TRUE(b->exploded());  // by 0.46 s; from here the clock counts from the explosion
    EXPECT_TRUE(Has(game->engine().TakeSounds(), "Bomb"));
    EXPECT_TRUE(b->BombParticles->activeSelf());
    EXPECT_EQ(b->gameObject()->GetComponent<zel::SpriteRenderer>()->sprite, nullptr);
    EXPECT_TRUE(Calculation::IsReserved({8, -8}));  // it keeps its cell
    if (c.hearts == 0) {
      EXPECT_TRUE(gm().IsInvoking("OnGameOver"));
      game->RunSeconds(0.76f);
      EXPECT_FALSE(gm().GameOverStarted);
      game->RunSeconds(0.06f);
      EXPECT_TRUE(gm().GameOverStarted);
      EXPECT_FALSE(HeartPanel()->activeSelf());
    } else {
      EXPECT_FALSE(gm().IsInvoking("OnGameOver"));
      game->RunSeconds(0.96f);
      EXPECT_FALSE(HeartPanel()->activeSelf());
      game->RunSeconds(0.06f);
      EXPECT_TRUE(HeartPanel()->activeSelf());
      game->RunSeconds(3);
      EXPECT_FALSE(gm().GameOverStarted);  // the offer waits for an answer
    }
  }
}

TEST_F(Bombs, NeverGoOffWhenClearedOrStartedAtZeroAndNeverShowBelowZero) {
  StartSingles();
  // Row 1: seven cells and the bomb at 1; the drop into the gap completes the row on the very
  // drop that brings the bomb to zero.
  game->FillSlot(1, "Block_1", 0);
  for (int x = 1; x <= 7; ++x) game->PlaceCell(x, -1);
  Bomb* cleared = Place(8, -1, 1);
  Bomb* zero = Place(5, -6, 0);
  // The row has no gap yet: free (7, -1) for the drop.
  const int i = Calculation::IndexOfReserved({7, -1});
  zel::GameObject* cell = Calculation::isReservedBlock[static_cast<size_t>(i)].get();
  Calculation::ReleaseAt(i);
  zel::Destroy(cell);
  game->engine().TakeSounds();
  game->DragSlotTo(1, 7, -1);
  EXPECT_EQ(game->BoardPicture()[0], "........");
  game->RunSeconds(2);
  EXPECT_FALSE(Has(game->engine().TakeSounds(), "Bomb"));
  EXPECT_FALSE(gm().IsInvoking("OnGameOver"));
  EXPECT_FALSE(gm().GameOverStarted);
  EXPECT_FALSE(Listed(cleared));
  ASSERT_TRUE(Listed(zero));
  EXPECT_EQ(zero->Moves, 0);
  EXPECT_EQ(Label(zero), "0");
  DropAndCount(2, 1, -8);
  game->RunSeconds(1);
  EXPECT_FALSE(zero->exploded());
  EXPECT_EQ(Label(zero), "0");
}

TEST_F(Bombs, TheHeartOfferEitherRemovesTheBombOrEndsTheGame) {
  struct Case {
    const char* what;
    const char* button;
    bool gameGoesOn;
  } cases[] = {{"use a heart", "UseHeartButton", true}, {"no thanks", "NoThanksButton", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game = std::make_unique<zellory::GameDriver>();
    zel::PlayerPrefs::SetInt("Heart", 2);
    StartSingles();
    Bomb* b = Place(8, -8, 1);
    Bomb* other = Place(8, -7, 5);
    DropAndCount(1, 1, -1);
    game->RunSeconds(0.4f + 1.05f);
    ASSERT_TRUE(HeartPanel()->activeSelf());
    ASSERT_TRUE(game->ClickObject(c.button));
    game->RunSeconds(3);
    EXPECT_FALSE(HeartPanel()->activeSelf());
    EXPECT_EQ(gm().GameOverStarted, !c.gameGoesOn);
    EXPECT_EQ(zel::PlayerPrefs::GetInt("Heart"), c.gameGoesOn ? 1 : 2);
    EXPECT_EQ(Calculation::isReserved.size(), Calculation::isReservedBlock.size());
    if (c.gameGoesOn) {
      EXPECT_FALSE(Calculation::IsReserved({8, -8}));
      EXPECT_FALSE(Listed(b));
      EXPECT_TRUE(Listed(other));  // only the bomb that went off goes
      EXPECT_TRUE(Calculation::IsReserved({8, -7}));
      // Play goes on: the next drop is handled and counts the other bomb.
      DropAndCount(2, 3, -1);
      EXPECT_EQ(other->Moves, 3);
    }
  }
}

TEST_F(Bombs, TwoReachingZeroOnOneDropBothGoOffAndOneAnswerCoversBoth) {
  struct Case {
    const char* what;
    int hearts;
  } cases[] = {{"no hearts: one grey-out", 0}, {"one heart removes both", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game = std::make_unique<zellory::GameDriver>();
    zel::PlayerPrefs::SetInt("Heart", c.hearts);
    StartSingles();
    Bomb* a = Place(8, -8, 1);
    Bomb* b = Place(1, -8, 1);
    DropAndCount(1, 4, -1);
    game->RunSeconds(0.45f);
    EXPECT_TRUE(a->exploded());
    EXPECT_TRUE(b->exploded());
    game->RunSeconds(1);
    if (c.hearts > 0) {
      ASSERT_TRUE(game->ClickObject("UseHeartButton"));
    }
    game->RunSeconds(3);
    EXPECT_EQ(CountLog("OnGameOver"), c.hearts > 0 ? 0 : 1);
    if (c.hearts > 0) {
      EXPECT_TRUE(gm().BombList.empty());
      EXPECT_EQ(game->BoardPicture()[7], "........");
      EXPECT_EQ(zel::PlayerPrefs::GetInt("Heart"), 0);
    }
  }
}

TEST_F(Bombs, TheOfferKeepsTheBombThatWentOffWithTheLevelBuilder) {
  zel::PlayerPrefs::SetInt("Heart", 1);
  StartSingles();
  zellory::LevelCreater* builder = zellory::LevelCreater::Instance.get();
  ASSERT_NE(builder, nullptr);
  Bomb* b = Place(8, -8, 1);
  DropAndCount(1, 1, -1);
  game->RunSeconds(0.4f + 1.05f);
  ASSERT_TRUE(HeartPanel()->activeSelf());
  EXPECT_EQ(builder->Boom.get(), b->gameObject());
  ASSERT_TRUE(game->ClickObject("UseHeartButton"));
  EXPECT_EQ(builder->Boom.get(), nullptr);
}

TEST_F(Bombs, ALevelsBombsGoToDistinctRandomFreePlacesThenReplaceCells) {
  struct Case {
    const char* what;
    int fullRows;  // rows filled from the top
    size_t bombs, onCells;  // bombs placed, and how many of them must replace a cell
  } cases[] = {{"room enough: free places only", 2, 10, 0}, {"a full board but two: two free, then cells", 8, 4, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game = std::make_unique<zellory::GameDriver>();
    StartSingles();
    std::vector<std::string> rows = zeltest::EmptyRows();
    for (int r = 0; r < c.fullRows; ++r) rows[static_cast<size_t>(r)] = "########";
    if (c.fullRows == 8) rows[7] = "######..";
    Board(rows);
    const size_t cells = Calculation::isReserved.size();
    std::vector<int> counts;
    for (size_t i = 0; i < c.bombs; ++i) counts.push_back(static_cast<int>(i) + 1);
    const std::vector<Bomb*> bombs = zellory::PlaceCountdownBombs(counts);
    ASSERT_EQ(bombs.size(), c.bombs);
    // On the board at once, before any frame: the fit check that follows the level board sees them.
    std::vector<zel::Vec2> places;
    for (const Bomb* b : bombs) {
      ASSERT_TRUE(b->OnBoard());
      const zel::Vec2 p = zellory::Snap(b->transform().localPosition);
      EXPECT_TRUE(zellory::IsOnBoard(p));
      EXPECT_EQ(std::count(places.begin(), places.end(), p), 0);
      places.push_back(p);
    }
    EXPECT_EQ(bombs[2]->Moves, 3);
    EXPECT_EQ(gm().BombList.size(), c.bombs);
    EXPECT_EQ(Calculation::isReserved.size(), Calculation::isReservedBlock.size());
    EXPECT_EQ(Calculation::isReserved.size(), cells + c.bombs - c.onCells);
    game->RunFrames(1);
    EXPECT_EQ(gm().BombList.size(), c.bombs);  // their first frame adds nothing twice
    EXPECT_EQ(Calculation::isReserved.size(), cells + c.bombs - c.onCells);
  }
}

TEST_F(Bombs, ALevelWithBombsHasThemOnItsBoardOnceItIsBuilt) {
  game = std::make_unique<zellory::GameDriver>();
  zel::PlayerPrefs::SetInt("Level", 50);
  game->Load();
  game->RunFrames(1);
  game->StartLevel();
  ASSERT_FALSE(game->Building());
  const zellory::LevelCreater* builder = zellory::LevelCreater::Instance.get();
  ASSERT_NE(builder, nullptr);
  ASSERT_EQ(builder->Bombs.size(), 3u);
  std::vector<int> counts;
  for (const auto& h : gm().BombList) {
    ASSERT_TRUE(h && h->OnBoard());
    counts.push_back(h->Moves);
  }
  EXPECT_EQ(counts, std::vector<int>(builder->Bombs.begin(), builder->Bombs.end()));
  EXPECT_EQ(Calculation::isReserved.size(), Calculation::isReservedBlock.size());
}
