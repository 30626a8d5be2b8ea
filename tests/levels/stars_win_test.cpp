// Stars, the star bar and the level win in the real game scene: a star cell cleared by a line
// flies to the counter, the bar fills by shares of the target, a full bar bursts the board and
// the end-of-game step follows on time; the result panel rates, reveals and unlocks.
#include "board/game_fixture.h"
#include "board/timer.h"
#include "engine/prefs.h"
#include "levels/level_choice.h"
#include "levels/level_creater.h"
#include "levels/star_effect.h"
#include "levels/win_panel.h"
#include "shared/object_stroller.h"

using zeltest::GameTest;
using zellory::Calculation;
using zellory::LevelCreater;
using zellory::WinPanel;

namespace {
constexpr float kFrame = 1.0f / 60.0f;
}

class Stars : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    game->StartGame();
    game->RunFrames(1);
  }
  LevelCreater& lc() { return *LevelCreater::Instance.get(); }
  float Bar() { return gm().FillIamge->fillAmount(); }
  bool ResultShown() { return gm().ResultPanel && gm().ResultPanel->activeInHierarchy(); }
  template <class F>
  double RunUntil(F done, float limit = 10) {
    const double start = game->engine().time();
    while (!done()) {
      if (game->engine().time() - start > limit) return -1;
      game->RunFrames(1);
    }
    return game->engine().time();
  }

  // A row with one gap at (8, y) whose first cell carries a star; slot 1 holds a single cell.
  void StarRow(int y) {
    for (int x = 1; x <= 7; ++x) {
      zel::GameObject* c = game->PlaceCell(x, y);
      if (x == 1) zellory::PutStarOn(c);
    }
    game->FillSlot(1, "Block_1", 0);
  }
};

TEST_F(Stars, AClearedStarFliesToTheCounterAddsADiamondAndRaisesTheBar) {
  lc().AmountOfStar = 3;
  zel::PlayerPrefs::SetInt("Diamond", 4);
  StarRow(-8);
  EXPECT_EQ(Calculation::NumOfStarReached, 0);
  game->DragSlotTo(1, 8, -8);
  EXPECT_GE(Calculation::NumOfStarReached, 1) << "the flight has started";
  RunUntil([&] { return gm().StarsCollected() == 1; });
  EXPECT_EQ(zel::PlayerPrefs::GetInt("Diamond"), 5);
  game->RunSeconds(1.0f);
  EXPECT_NEAR(Bar(), 1.0f / 3, 0.021f) << "one share of three, give or take a bar step";
  EXPECT_FALSE(gm().LevelWon());
  EXPECT_TRUE(zel::FindObjectsOfType<zellory::StarEffect>().empty()) << "the star is gone";
}

TEST_F(Stars, ATargetOfThreeIsWonByTheThirdStarNotBefore) {
  struct Case {
    int target, stars;
    bool won;
  };
  // Twelve shares of 1/12 add up to 0.99999988 in single precision: the twelfth star must still win.
  const Case cases[] = {{3, 2, false}, {3, 3, true}, {1, 1, true}, {12, 12, true}, {12, 11, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("target " + std::to_string(c.target) + " stars " + std::to_string(c.stars));
    game = std::make_unique<zellory::GameDriver>();
    game->StartGame();
    lc().AmountOfStar = c.target;
    for (int k = 0; k < c.stars; ++k) gm().Fill();
    game->RunSeconds(1.5f);
    EXPECT_EQ(gm().LevelWon(), c.won);
    if (!c.won) {
      EXPECT_NEAR(Bar(), static_cast<float>(c.stars) / c.target, 0.021f);
    }
  }
}

TEST_F(Stars, AFullBarBurstsTheBoardAndTheEndStepAndResultFollowOnTime) {
  lc().AmountOfStar = 1;
  Board({"##......", "........", "........", "........", "........", "........", "........", "..#....."});
  game->engine().TakeSounds();
  const double start = game->engine().time();
  gm().Fill();
  const double won = RunUntil([&] { return gm().LevelWon(); });
  ASSERT_GT(won, 0);
  // 50 steps of 0.02; a wait of 0.01 s ends at the next 1/60 s frame, so one step a frame.
  EXPECT_NEAR(won - start, 49 * kFrame, 2 * kFrame);
  EXPECT_TRUE(Calculation::isReserved.empty()) << "every cell burst";
  EXPECT_EQ(CountOnBoard("Blast"), 3);
  const auto sounds = game->engine().TakeSounds();
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "wow"), sounds.end());
  const double step = RunUntil([&] { return !gm().IsInvoking("OnWInTRue") && gm().IsInvoking("OnWinSet"); });
  EXPECT_NEAR(step - won, 0.4, kFrame + 1e-6);
  const double result = RunUntil([&] { return ResultShown(); });
  EXPECT_NEAR(result - step, 0.2, kFrame + 1e-6);
  EXPECT_FALSE(zellory::ObjectStroller::Instance->RevivePanel->activeSelf()) << "a won level is rated, not revived";
  // A second full bar (two routines at the top together) does not win twice.
  gm().OnWIn();
  EXPECT_FALSE(gm().IsInvoking("OnWInTRue"));
}

TEST_F(Stars, AStarThatStartsAtTheCounterIsCollectedAtOnce) {
  const zel::Vec3 counter = zellory::WorldPlaceOf(zellory::ObjectStroller::Instance->Star.get());
  zel::Instantiate(lc().StarObject.get(), counter)->SetActive(true);
  game->RunFrames(1);  // its flight starts before this frame
  EXPECT_EQ(gm().StarsCollected(), 1);
  EXPECT_EQ(Calculation::NumOfStarReached, 1);
}

TEST(Rating, TimeAndClearingDecideTheStars) {
  struct Case {
    int lastStarTime;
    float timer;
    int cleared, dropped;
    int rating;
  };
  const Case cases[] = {
      {0, 30, 30, 20, 3},   // 1.5 cells cleared per cell dropped
      {0, 30, 20, 20, 2},   // 1.0, and the last star not ahead of the clock
      {0, 30, 25, 20, 2},   // exactly 1.25 is not more
      {40, 30, 10, 20, 2},  // 10 s ahead
      {50, 30, 10, 20, 1},  // 20 s ahead
      {33, 30, 10, 20, 2},  // 3 s ahead: unchanged
      {45, 30, 10, 20, 2},  // 15 s ahead is still two
      {50, 30, 40, 20, 3},  // the clearing rule has the last word
      {0, 0, 8, 0, 3},      // nothing dropped but something cleared
      {0, 0, 0, 0, 2},      // nothing at all
  };
  for (const Case& c : cases)
    EXPECT_EQ(WinPanel::Rate(c.lastStarTime, c.timer, c.cleared, c.dropped), c.rating)
        << c.lastStarTime << " " << c.timer << " " << c.cleared << "/" << c.dropped;
}

TEST_F(Stars, TheResultPanelRevealsItsStarsGivesAHeartForTheThirdAndUnlocksTheNextLevel) {
  struct Case {
    int cleared, dropped;
    const char* level;
    int storedBefore, storedAfter;
    int stars, hearts;
  };
  const Case cases[] = {
      {30, 20, "4", 4, 5, 3, 1},
      {20, 20, "4", 4, 5, 2, 0},
      {30, 20, "3", 9, 9, 3, 1},  // a replayed level never takes the stored level back
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("level ") + c.level + " stored " + std::to_string(c.storedBefore));
    game = std::make_unique<zellory::GameDriver>();
    game->StartGame();
    zel::PlayerPrefs::SetInt("Level", c.storedBefore);
    zel::PlayerPrefs::SetInt("Heart", 0);
    Calculation::CurrentLevel = c.level;
    Calculation::TotalDestroyedBlock = c.cleared;
    Calculation::NumOfMoves = c.dropped;
    zel::GameObject* panel = gm().ResultPanel.get();
    WinPanel* win = panel->GetComponent<WinPanel>();
    panel->SetActive(true);
    EXPECT_EQ(zel::PlayerPrefs::GetInt("Level"), c.storedAfter);
    EXPECT_EQ(zellory::LevelChoice::LevelToPlay(), std::atoi(c.level) + 1) << "next comes the level after";
    EXPECT_EQ(win->i, 0);
    for (int k = 1; k <= 3; ++k) {
      game->RunSeconds(0.6f);
      EXPECT_EQ(win->i, std::min(k, c.stars)) << "one star every 0.6 s";
    }
    game->RunSeconds(1.0f);
    int shown = 0;
    for (const zel::ObjRef& s : win->star) shown += s->activeSelf();
    EXPECT_EQ(shown, c.stars);
    EXPECT_EQ(zel::PlayerPrefs::GetInt("Heart"), c.hearts);
    EXPECT_FALSE(win->IsInvoking("TrueStar"));
  }
}
