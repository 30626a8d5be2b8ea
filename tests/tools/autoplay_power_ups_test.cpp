// The autoplay's power-ups: where it lets a bomb go, and whole games with countdown bombs in which
// it blasts, turns pieces and spends hearts through the real pointer path, every game ending by
// the rules with the board's invariants kept.
#include <gtest/gtest.h>

#include "board/game_manager.h"
#include "engine/prefs.h"
#include "tools/autoplay.h"
#include "tools/game_driver.h"
#include "tools/invariants.h"

using zellory::tools::BoardModel;

TEST(AutoplayPowerUps, TheBombGoesWhereItRemovesTheMostCells) {
  const std::vector<zel::Vec2> area = {{-1, 1}, {0, 1}, {1, 1}, {-1, 0}, {0, 0}, {1, 0}, {-1, -1}, {0, -1}, {1, -1}};
  BoardModel board;
  EXPECT_FALSE(zellory::tools::ChooseBlastCentre(board, area));
  board.Set(8, -8, true);
  board.Set(6, -8, true);
  board.Set(6, -7, true);
  board.Set(1, -1, true);
  const auto centre = zellory::tools::ChooseBlastCentre(board, area);
  ASSERT_TRUE(centre);
  EXPECT_EQ(centre->x, 7);
  EXPECT_EQ(centre->y, -7);  // all three corner cells; the first such centre from the left
}

TEST(AutoplayPowerUps, GamesWithBombsUseThePowerUpsAndHeartsAndEndByTheRules) {
  zellory::GameDriver game;
  zellory::tools::AutoplayOptions o;
  o.games = 6;
  o.seed = 11;
  o.bombs = {4, 7, 10};
  std::vector<zellory::tools::GameResult> results;
  zellory::tools::Autoplay autoplay(game.engine(), o, [&](const zellory::tools::GameResult& r) { results.push_back(r); });
  zellory::tools::InvariantChecker invariants;
  int offers = 0, continued = 0;
  bool offerOpen = false;
  for (int frame = 0; frame < 200000 && !autoplay.done(); ++frame) {
    autoplay.BeforeFrame();
    game.RunFrames(1);
    autoplay.AfterFrame();
    const std::string broken = invariants.Check(game.engine());
    ASSERT_TRUE(broken.empty()) << "after frame " << frame << ": " << broken;
    const zellory::GameManager* gm = zellory::GameManager::Instance.get();
    const bool open = gm && gm->HeartPanel && gm->HeartPanel->activeInHierarchy();
    if (open && !offerOpen) ++offers;
    if (!open && offerOpen && gm && !gm->IsInvoking("OnGameOver") && !gm->GameOverStarted) ++continued;
    offerOpen = open;
  }
  ASSERT_TRUE(autoplay.done());
  int powerUps = 0;
  for (const auto& r : results) {
    EXPECT_TRUE(r.ended == "gameOver" || r.ended == "won") << r.game << ": " << r.ended;
    powerUps += r.powerUps;
  }
  EXPECT_GT(powerUps, 0);
  EXPECT_GT(offers, 0);
  EXPECT_EQ(continued, offers);  // every offer was taken: the heart is spent and play goes on
}
