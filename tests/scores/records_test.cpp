// Local records and medals in the real game scene: the second and third records kept by the
// high-score panel, the level-up pop-up hiding itself, and medal counts surviving a restart.
#include "board/game_fixture.h"
#include "engine/prefs.h"
#include "engine/ui.h"
#include "scores/high_score_panel.h"
#include "shared/object_stroller.h"
#include "support/temp_dir.h"

using zeltest::GameTest;
using zellory::Calculation;

class Records : public GameTest {};

TEST_F(Records, TheHighScorePanelKeepsAtMostOneFurtherRecord) {
  struct Case {
    int score, second, third;
    int secondAfter, thirdAfter;
  };
  const Case cases[] = {
      {800, 800, 300, 800, 800},  // not above the second: the third takes it
      {900, 800, 300, 900, 300},  // above the second: only the second changes, nothing shifts
      {250, 800, 300, 800, 300},  // above neither
      {120, 0, 0, 120, 0},        // a fresh install
  };
  game->StartGame();
  zel::GameObject* panel = zellory::ObjectStroller::Instance->highscorePanel.get();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    zel::PlayerPrefs::SetInt("Highscore2", c.second);
    zel::PlayerPrefs::SetInt("Highscore3", c.third);
    Calculation::score = c.score;
    panel->SetActive(true);
    EXPECT_EQ(zel::PlayerPrefs::GetInt("Highscore2"), c.secondAfter);
    EXPECT_EQ(zel::PlayerPrefs::GetInt("Highscore3"), c.thirdAfter);
    panel->SetActive(false);
  }
}

TEST_F(Records, TheHighScorePanelWorksWithoutAnOnlineLeaderboard) {
  game->StartGame();
  zel::PlayerPrefs::SetInt("Highscore", 100);
  Calculation::score = 150;
  gm().Invoke("OnWInTRue", 0);
  game->RunSeconds(0.5f);
  EXPECT_TRUE(zellory::ObjectStroller::Instance->highscorePanel->activeSelf());
  EXPECT_EQ(zel::PlayerPrefs::GetInt("Highscore"), 150);
  EXPECT_EQ(zel::PlayerPrefs::GetInt("Highscore2"), 150);
  // The leaderboard panel's child without a leaderboard on its parent does nothing either.
  zel::GameObject* board = game->scene().CreateObject("LeaderboardPanel");
  board->SetActive(false);
  game->scene().CreateObject("Rows", board)->AddComponent<zellory::HIghscore_Panel>();
  board->SetActive(true);
  game->RunFrames(2);
}

TEST_F(Records, TheLevelUpPopUpShowsItsMilestoneAndHidesItselfWithItsMedals) {
  game->StartGame();
  Calculation::score = 520;
  zel::GameObject* popup = nullptr;
  game->RunSeconds(1.0f);
  popup = game->scene().Find("LevelUpPopup");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(game->scene().Find("MilestoneLabel")->GetComponent<zel::Text>()->text, "score  +500");
  EXPECT_NE(game->scene().Find("BronzeIndicator"), nullptr);
  EXPECT_EQ(game->scene().Find("GoldIndicator"), nullptr);
  EXPECT_EQ(Calculation::Brown_M, 1);
  game->RunSeconds(2.0f);
  EXPECT_FALSE(popup->activeSelf());
  bool bronzeShown = false;
  game->scene().ForEach([&](zel::GameObject* o) {
    if (o->name == "BronzeIndicator") bronzeShown = o->activeSelf();
  });
  EXPECT_FALSE(bronzeShown) << "the next pop-up shows only its own medals";
}

TEST(Medals, EarnedMedalsSurviveARestartOfTheApp) {
  zeltest::TempDir dir;
  zellory::GameDriver::Options o;
  o.dataDir = dir.path();
  for (const bool quitFirst : {false, true}) {
    SCOPED_TRACE(quitFirst ? "app quit" : "engine torn down");
    int before = 0;
    {
      zellory::GameDriver game(o);
      game.StartGame();
      before = Calculation::Brown_M;
      Calculation::score = 500;
      game.RunSeconds(1.2f);
      ASSERT_EQ(Calculation::Brown_M, before + 1);
      if (quitFirst) game.engine().Shutdown();
    }
    zellory::GameDriver again(o);
    EXPECT_EQ(Calculation::Brown_M, before + 1);
    EXPECT_EQ(zel::PlayerPrefs::GetInt("Brown_M"), before + 1);
  }
}
