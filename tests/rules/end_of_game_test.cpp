// The end of a game in the real game scene: the grey-out cell by cell, the two-stage end step
// with its timing, the best score and the panel it opens, the revive offer giving way to the
// score panel, and the triggers that must start only one grey-out.
#include <algorithm>

#include "board/game_fixture.h"
#include "engine/prefs.h"
#include "engine/sprite.h"
#include "rules/closing_step.h"
#include "shared/object_stroller.h"
#include "shell/revive.h"
#include "shell/sound_manager.h"

using zeltest::GameTest;
using zellory::Calculation;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// A board on which a 3-by-3 square fits nowhere: 32 cells, every window holds one.
const std::vector<std::string> kChequered = {"#.#.#.#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#",
                                             "#.#.#.#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#"};

}  // namespace

class EndOfGame : public GameTest {
 protected:
  double scheduledAt = 0;

  // Blocks all three slots on a chequered board; the fit check schedules the end 0.5 s later.
  void BlockTheBoard() {
    game->StartGame();
    Board(kChequered);
    for (int k = 1; k <= 3; ++k) game->FillSlot(k, "Block_9sq", 0);
    scheduledAt = game->engine().time();
    ASSERT_TRUE(gm().IsInvoking("OnGameOver"));
    game->engine().TakeSounds();
    game->TakeLog();
  }

  // Frames until the condition holds; the game time it first held, or -1 after the limit.
  double RunUntil(const std::function<bool()>& done, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      game->RunFrames(1);
      if (done()) return game->engine().time();
    }
    return -1;
  }

  int Greyed() {
    int n = 0;
    for (const zel::ObjRef& c : Calculation::isReservedBlock)
      if (c && zellory::ShownSprite(c.get()) == gm().NotAvailable) ++n;
    return n;
  }

  zellory::ObjectStroller& registry() { return *zellory::ObjectStroller::Instance.get(); }
  bool Open(const zel::ObjRef& panel) { return panel && panel->activeSelf(); }
  bool AnyEndPanel() {
    return Open(registry().highscorePanel) || Open(registry().scorePanel) || Open(registry().RevivePanel);
  }
  int Played(const std::vector<std::string>& sounds, const std::string& name) {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
  }
};

TEST_F(EndOfGame, BoardGreysCellByCellInRegistrationOrderThenThePanelsFollowOnTime) {
  BlockTheBoard();
  Calculation::score = 40;
  zel::PlayerPrefs::SetInt("Highscore", 100);

  const double started = RunUntil([&] { return gm().GameOverStarted; });
  EXPECT_GE(started, scheduledAt + 0.5 - 1e-6);
  EXPECT_LT(started, scheduledAt + 0.5 + kFrame + 1e-6);

  // One cell per 0.01 s, always a prefix of the occupancy record.
  int last = Greyed();
  EXPECT_GE(last, 1);
  while (last < 32) {
    game->RunFrames(1);
    const int now = Greyed();
    EXPECT_GE(now - last, 1);
    EXPECT_LE(now - last, 2) << "60 frames a second, 100 cells a second";
    for (int i = 0; i < now; ++i)
      EXPECT_EQ(zellory::ShownSprite(Calculation::isReservedBlock[static_cast<size_t>(i)].get()), gm().NotAvailable);
    last = now;
  }
  const double greyed = game->engine().time();
  EXPECT_NEAR(greyed - started, 0.31, 0.02);

  // 1 s later the end step; 0.2 s after that the revive offer, which gives way to the score panel.
  const double endStep = RunUntil([&] { return Played(game->engine().TakeSounds(), "Swap") > 0; });
  EXPECT_NEAR(endStep - greyed, 1.0, kFrame + 1e-6);
  EXPECT_FALSE(AnyEndPanel());
  const double panels = RunUntil([&] { return AnyEndPanel(); });
  EXPECT_NEAR(panels - endStep, 0.2, kFrame + 1e-6);
  EXPECT_TRUE(Open(registry().scorePanel));
  EXPECT_FALSE(Open(registry().RevivePanel));
  EXPECT_FALSE(Calculation::Revive());
  EXPECT_EQ(CountLog("scorePanel"), 1);
  EXPECT_EQ(CountLog("OnGameOver"), 1);
}

TEST_F(EndOfGame, TheBestScoreDecidesWhichPanelOpens) {
  struct Case {
    int storedBest;  // -1: never stored
    int score;
    bool newBest;
    int bestAfter;
  };
  const Case cases[] = {{100, 100, false, 100}, {100, 101, true, 101}, {-1, 1, true, 1}, {500, 20, false, 500}};
  for (const Case& c : cases) {
    SCOPED_TRACE("best " + std::to_string(c.storedBest) + " score " + std::to_string(c.score));
    game = std::make_unique<zellory::GameDriver>();
    BlockTheBoard();
    // The first start stores a best of 100; "never stored" takes it away again.
    if (c.storedBest >= 0)
      zel::PlayerPrefs::SetInt("Highscore", c.storedBest);
    else
      zel::PlayerPrefs::DeleteKey("Highscore");
    Calculation::score = c.score;
    ASSERT_GT(RunUntil([&] { return AnyEndPanel(); }), 0);
    game->RunFrames(1);
    const auto sounds = game->engine().TakeSounds();
    EXPECT_EQ(Calculation::IshighSore, c.newBest);
    EXPECT_EQ(zel::PlayerPrefs::GetInt("Highscore"), c.bestAfter);
    EXPECT_EQ(Open(registry().highscorePanel), c.newBest);
    EXPECT_EQ(Open(registry().scorePanel), !c.newBest);
    EXPECT_FALSE(Open(registry().RevivePanel));
    EXPECT_EQ(CountLog("HighscorePanel"), c.newBest ? 1 : 0);
    EXPECT_EQ(CountLog("scorePanel"), c.newBest ? 0 : 1);
    EXPECT_EQ(Played(sounds, "Swap"), 1);
    EXPECT_EQ(Played(sounds, "win"), c.newBest ? 1 : 0);
    EXPECT_EQ(Played(sounds, "Oversound"), 1) << "the panel that opened plays the end sound";
    zel::GameObject* shown = game->scene().Find(c.newBest ? "NewBestScore" : "FinalScore");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetComponent<zel::Text>()->text, std::to_string(c.score));
  }
}

TEST_F(EndOfGame, WithSoundOffThePanelsOpenSilently) {
  zel::PlayerPrefs::SetInt("mute", 1);
  game->Load();
  BlockTheBoard();
  Calculation::score = 500;
  ASSERT_GT(RunUntil([&] { return AnyEndPanel(); }), 0);
  game->RunFrames(1);
  EXPECT_TRUE(Open(registry().highscorePanel));
  for (const std::string& s : game->engine().TakeSounds()) EXPECT_TRUE(s != "Swap" && s != "win" && s != "Oversound") << s;
}

TEST_F(EndOfGame, BombsVanishAndDecorationsGoAwayDuringTheGreyOut) {
  BlockTheBoard();
  zel::GameObject* bomb = Calculation::isReservedBlock[3].get();
  bomb->name = "Bomb";
  zel::GameObject* decorated = Calculation::isReservedBlock[5].get();
  zel::GameObject* star = game->scene().CreateObject("StarMark", decorated);
  RunUntil([&] { return Greyed() == 31; });
  EXPECT_FALSE(bomb->activeSelf());
  EXPECT_NE(zellory::ShownSprite(bomb), gm().NotAvailable);
  EXPECT_FALSE(star->activeSelf());
  EXPECT_EQ(zellory::ShownSprite(decorated), gm().NotAvailable);
}

TEST_F(EndOfGame, TwoTriggersStartOneGreyOutAndOneEndStep) {
  BlockTheBoard();
  // A bomb's closing step while the fit check's end is pending, and another once it has begun.
  game->RunSeconds(0.2f);
  zellory::RunClosingStep();
  RunUntil([&] { return gm().GameOverStarted; });
  game->RunFrames(2);
  zellory::RunClosingStep();
  gm().OnGameOver();
  ASSERT_GT(RunUntil([&] { return AnyEndPanel(); }), 0);
  game->RunSeconds(2.5f);
  EXPECT_EQ(CountLog("OnGameOver"), 1);
  EXPECT_EQ(CountLog("scorePanel") + CountLog("HighscorePanel"), 1);
}

TEST_F(EndOfGame, TheGreyOutEndsWhenTheBoardEmptiesUnderItOrIsEmptyFromTheStart) {
  struct Case {
    const char* what;
    int cellsLeftAfterFiveGreyed;  // -1: the board is empty when the grey-out starts
  };
  for (const Case& c : {Case{"shrinks below the position", 2}, Case{"shrinks to nothing", 0}, Case{"empty", -1}}) {
    SCOPED_TRACE(c.what);
    game = std::make_unique<zellory::GameDriver>();
    game->StartGame();
    if (c.cellsLeftAfterFiveGreyed >= 0) {
      Board(kChequered);
      gm().Invoke("OnGameOver", 0.5f);
      RunUntil([&] { return Greyed() >= 5; });
      // Drops can still clear lines while the board greys after a bomb.
      while (static_cast<int>(Calculation::isReserved.size()) > c.cellsLeftAfterFiveGreyed) {
        zel::Destroy(Calculation::isReservedBlock.back().get());
        Calculation::ReleaseAt(static_cast<int>(Calculation::isReserved.size()) - 1);
      }
    } else {
      gm().Invoke("OnGameOver", 0.5f);
    }
    EXPECT_GT(RunUntil([&] { return AnyEndPanel(); }, 240), 0) << "the end step follows within 2 s";
    EXPECT_FALSE(gm().IsInvoking("ChangeSprite"));
  }
}

TEST_F(EndOfGame, ARevivedGameGoesOnWithItsScoreForOneLoadOnly) {
  game->StartGame();
  Calculation::score = 230;
  zel::GameObject* offer = registry().RevivePanel.get();
  auto* r = offer->GetComponent<zellory::revive>();
  ASSERT_NE(r, nullptr);
  r->OnclickRevive();
  EXPECT_FALSE(offer->activeSelf());
  EXPECT_TRUE(Calculation::Revive());
  game->Load();
  EXPECT_EQ(Calculation::score, 230);
  EXPECT_FALSE(Calculation::Revive());
  game->Load();
  EXPECT_EQ(Calculation::score, 0);
}

TEST_F(EndOfGame, AWholeGameThroughThePointerEndsOnAPanelAndPlayAgainStartsAFreshOne) {
  game->StartGame();
  int drops = 0;
  for (bool dropped = true; dropped && drops < 400;) {
    dropped = false;
    for (int k = 1; k <= 3 && !dropped; ++k) {
      int x, y;
      if (!slot(k).IsPut && FirstFit(k, &x, &y)) {
        game->DragSlotTo(k, x, y);
        dropped = true;
        ++drops;
      }
    }
  }
  ASSERT_GT(RunUntil([&] { return AnyEndPanel(); }), 0);
  const int finalScore = Calculation::score;
  EXPECT_GT(finalScore, 0);
  game->RunSeconds(1.5f);  // the count-up has caught up
  const bool best = Open(registry().highscorePanel);
  EXPECT_TRUE(game->ClickObject(best ? "HighscorePlayAgainButton" : "PlayAgainButton"));
  game->RunFrames(1);
  EXPECT_EQ(Calculation::score, 0);
  EXPECT_TRUE(Calculation::isReserved.empty());
  EXPECT_FALSE(AnyEndPanel());
  EXPECT_FALSE(Calculation::paused);
  game->StartGame();
  for (int k = 1; k <= 3; ++k) EXPECT_FALSE(slot(k).currentBlock.empty());
  EXPECT_GE(zel::PlayerPrefs::GetInt("Highscore"), finalScore);
}
