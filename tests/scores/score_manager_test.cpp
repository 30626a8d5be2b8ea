// The score display on the real engine loop: count-up pace and duration, milestones with their
// pop-up and medals, the best-score label, best-score-only mode and the width block.
#include <gtest/gtest.h>

#include <string>

#include "board/calculation.h"
#include "engine/engine.h"
#include "engine/prefs.h"
#include "engine/ui.h"
#include "platform/headless/headless_platform.h"
#include "scores/highscore_block.h"
#include "scores/score_manager.h"

namespace zellory {
namespace {

// Runs a real engine without a window and builds a small scene around one ScoreManager. A test
// calls Load, sets Calculation::score, then advances frames and reads the labels, medals and
// counters.
class ScoreDisplayTest : public ::testing::Test {
 protected:
  // Must stay declared before the engine, which is constructed from it: members are built in
  // declaration order and destroyed in reverse.
  zel::HeadlessPlatform platform;
  zel::Engine engine{platform, zel::EngineOptions{}};
  zel::Handle<ScoreManager> display;
  zel::Handle<zel::Text> scoreText, bestText;
  zel::ObjRef popup, gold, silver, bronze;
  zel::Handle<zel::Text> popupLabel;

  // The score and medal counts are static and outlive the fixture, so without this reset one
  // test's values would carry over into the next.
  void SetUp() override { Calculation::ResetForNewRun(); }

  zel::Handle<zel::Text> AddLabel(zel::Scene& s, zel::GameObject* parent, const char* name, const char* text) {
    zel::GameObject* o = s.CreateObject(name, parent);
    o->AddComponent<zel::UIRect>();
    auto* t = o->AddComponent<zel::Text>();
    t->text = text;
    return t;
  }

  // Builds scene 0 and stores handles to its objects in the fixture, so the handles are of use
  // only after this call. It may be called again within a test, which registers the scene anew and
  // gives a fresh display.
  void Load(bool onlyBest = false) {
    engine.RegisterScene(0, [this, onlyBest](zel::Scene& s) {
      zel::GameObject* canvas = s.CreateObject("Canvas");
      canvas->AddComponent<zel::Canvas>();
      scoreText = AddLabel(s, canvas, "Score", "0");
      bestText = AddLabel(s, canvas, "Best", "");
      zel::GameObject* p = s.CreateObject("LevelUpPopup", canvas);
      zel::GameObject* holder = s.CreateObject("Medals", p);
      gold = s.CreateObject("Gold", holder);
      silver = s.CreateObject("Silver", holder);
      bronze = s.CreateObject("Bronze", holder);
      popupLabel = AddLabel(s, holder, "Milestone", "");
      // The panel and its medals start hidden, so any that are active later were switched on by a
      // milestone.
      for (auto* o : {gold.get(), silver.get(), bronze.get(), p}) o->SetActive(false);
      popup = p;
      auto* sm = canvas->AddComponent<ScoreManager>();
      sm->ScoreText = scoreText;
      sm->HighScoreText = bestText;
      sm->High = bestText;
      sm->OnlyHighcore = onlyBest;
      sm->LevelUp_Panel = p;
      display = sm;
    });
    engine.LoadScene(0);
  }

  // Frames until the count-up is idle again; returns how many ran.
  int RunCountUp(int limit = 600) {
    // The frame comes before the check because counting() is still false until a frame has noticed
    // the new score; testing first would return at once. The limit stops a count-up that does not
    // end, and the caller's own checks then fail.
    int n = 0;
    do {
      engine.Frame();
      ++n;
    } while (display->counting() && n < limit);
    return n;
  }
};

// Twelve points are spread over a second, one step every 1/12 s with the first at time 0. Step 11
// is due at 10/12 s (0.83) and step 12 at 11/12 s (0.92), so 54 frames at 60 per second show 11
// and three more show 12.
TEST_F(ScoreDisplayTest, TwelvePointsCountUpOneStepAtATimeInElevenTwelfthsOfASecond) {
  Load();
  Calculation::score = 12;
  engine.Frame();  // the first step comes at once
  EXPECT_EQ(scoreText->text, "1");
  EXPECT_TRUE(display->counting());
  for (int i = 0; i < 53; ++i) engine.Frame();  // 0.9 s: the last step is due at 11/12 s
  EXPECT_EQ(scoreText->text, "11");
  for (int i = 0; i < 3; ++i) engine.Frame();
  EXPECT_EQ(scoreText->text, "12");
  EXPECT_FALSE(display->counting());
}

TEST_F(ScoreDisplayTest, EveryCatchUpEndsWithinASecondWithoutAskingForATooShortPeriod) {
  // Above 1000 points the step period 1/T would fall below the engine's minimum; above 100000
  // the display used to need minutes. Each case starts from a fresh display at 0.
  for (int target : {1, 12, 499, 999, 1000, 1001, 5000, 99999, 100000, 250000, 1000000}) {
    SCOPED_TRACE(target);
    // The static score has to return to 0 before the new scene runs, or the new display would
    // start counting towards the previous target.
    Calculation::ResetForNewRun();
    Load();
    // Discards what loading logged, so the loop at the end sees only lines written during the
    // count-up.
    engine.log().Take();
    Calculation::score = target;
    const int frames = RunCountUp();
    EXPECT_EQ(scoreText->text, std::to_string(target));
    EXPECT_EQ(display->displayed(), target);
    // One second is 60 frames; two more are allowed for the start and the end.
    EXPECT_LE(frames, 62);
    for (const std::string& line : engine.log().Take()) EXPECT_EQ(line.find("period raised"), std::string::npos) << line;
  }
}

TEST_F(ScoreDisplayTest, PointsScoredDuringACountUpAreCountedWithoutRestartingIt) {
  Load();
  Calculation::score = 12;
  for (int i = 0; i < 10; ++i) engine.Frame();
  // Makes sure the first count-up is still under way; otherwise the new score would merely start a
  // second one and the test would show nothing about joining in.
  ASSERT_TRUE(display->counting());
  Calculation::score = 20;
  RunCountUp();
  EXPECT_EQ(scoreText->text, "20");
}

TEST_F(ScoreDisplayTest, ReachingTwelveHundredShowsTwoPopUpsWithBronzeThenSilver) {
  Load();
  // Three different starting counts, so a medal added to the wrong counter shows up. The count
  // passes 500 (bronze) and 1000 (silver): silver goes from 2 to 3, bronze from 1 to 2, and gold
  // stays at 3.
  Calculation::Gold_M = 3;
  Calculation::silver_M = 2;
  Calculation::Brown_M = 1;
  Calculation::score = 1200;
  RunCountUp();
  EXPECT_EQ(popupLabel->text, "score  +1000");
  EXPECT_TRUE(popup->activeSelf());
  EXPECT_EQ(Calculation::Gold_M, 3);
  EXPECT_EQ(Calculation::silver_M, 3);
  EXPECT_EQ(Calculation::Brown_M, 2);
  EXPECT_FALSE(gold->activeSelf());
  // Both medals are lit at the end, since the second pop-up comes while the bronze of the first is
  // still showing.
  EXPECT_TRUE(silver->activeSelf());
  EXPECT_TRUE(bronze->activeSelf());
}

TEST_F(ScoreDisplayTest, MedalsFollowTheMilestoneTable) {
  struct Case {
    int milestone;
    MedalAward award;
  };
  // Awards are listed as gold, silver, bronze, so 500 gives a bronze alone and 1500 a gold alone.
  const Case cases[] = {
      {500, {0, 0, 1}},  {1000, {0, 1, 0}}, {1500, {1, 0, 0}},  {2000, {0, 1, 1}},  {2500, {1, 1, 1}},
      {3000, {1, 1, 0}}, {4000, {0, 1, 1}}, {5000, {1, 1, 1}},  {6000, {1, 0, 1}},  {7000, {0, 1, 1}},
      {8000, {1, 1, 1}}, {9000, {1, 1, 0}}, {9500, {1, 1, 1}},  {10000, {1, 1, 1}}, {50000, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.milestone);
    EXPECT_EQ(ScoreManager::MedalsForMilestone(c.milestone), c.award);
  }
}

// Milestones come every 500 points here, twelve in all. The nine in the table above up to 6000 add
// up to 5 gold, 6 silver and 6 bronze, and 3500, 4500 and 5500 add one of each, giving 8, 9 and 9.
// The totals are exact, so the counts must start at 0.
TEST_F(ScoreDisplayTest, CountingToSixThousandAwardsEveryMilestoneOnTheWay) {
  Load();
  Calculation::score = 6000;
  RunCountUp();
  // 500 .. 6000 by the table: gold 8, silver 9, bronze 9; at 6000 only gold and bronze.
  EXPECT_EQ(Calculation::Gold_M, 8);
  EXPECT_EQ(Calculation::silver_M, 9);
  EXPECT_EQ(Calculation::Brown_M, 9);
  EXPECT_EQ(popupLabel->text, "score  +6000");
}

TEST_F(ScoreDisplayTest, BestScoreLabelFollowsTheStoredBest) {
  zel::PlayerPrefs::SetInt("Highscore", 340);
  Load();
  engine.Frame();
  EXPECT_EQ(bestText->text, "340");
  // The stored value changes while the scene is running, and one frame must be enough for the
  // label to show it.
  zel::PlayerPrefs::SetInt("Highscore", 512);
  engine.Frame();
  EXPECT_EQ(bestText->text, "512");
}

TEST_F(ScoreDisplayTest, BestScoreOnlyModeShowsTheBestAndLeavesTheScoreAlone) {
  zel::PlayerPrefs::SetInt("Highscore", 777);
  Load(/*onlyBest=*/true);
  Calculation::score = 40;
  // Half a second is long enough for a normal display to have counted about 20 of the 40 points,
  // so a label still at 0 shows that no count-up ran.
  for (int i = 0; i < 30; ++i) engine.Frame();
  EXPECT_EQ(bestText->text, "777");
  EXPECT_EQ(scoreText->text, "0");
}

TEST(HighscoreBlockTest, WidthFollowsTheDigitsOfTheBestAndUsesTheWidestAbove99999) {
  struct Case {
    int best;
    float width;
  };
  // The width is picked by number of digits: one digit takes the first entry, 9999 the fourth,
  // 10000 the fifth. Longer numbers stay at the fifth, since the list ends there, and a negative
  // best takes the first.
  const Case cases[] = {{0, 100}, {9, 100}, {10, 110}, {99, 110}, {100, 120}, {9999, 130},
                        {10000, 140}, {99999, 140}, {100000, 140}, {2147483647, 140}, {-5, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.best);
    zel::HeadlessPlatform platform;
    zel::Engine engine(platform, zel::EngineOptions{});
    zel::PlayerPrefs::SetInt("Highscore", c.best);
    zel::Handle<zel::UIRect> rect;
    engine.RegisterScene(0, [&](zel::Scene& s) {
      zel::GameObject* o = s.CreateObject("BestBlock");
      rect = o->AddComponent<zel::UIRect>();
      // The starting width of 1 is none of the expected ones, so a match proves the block set it;
      // the height of 80 must come through unchanged.
      rect->size = {1, 80};
      o->AddComponent<HIghscoreBlock>()->size = {100, 110, 120, 130, 140};
    });
    engine.LoadScene(0);
    engine.Frame();
    EXPECT_EQ(rect->size.x, c.width);
    EXPECT_EQ(rect->size.y, 80);
  }
}

}  // namespace
}  // namespace zellory
