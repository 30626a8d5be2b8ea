// The mode around the falling piece: the next piece 0.5 s after a landing, full rows cleared with
// the settling of what lay above, the score, the pace quickening with cleared rows, the end of a
// game with its panels and the mode's own best, and the way in from the menu and back.
#include "engine/prefs.h"
#include "falling/falling_fixture.h"
#include "shared/game_shared.h"

namespace zeltest {
namespace {

using zellory::Calculation;
using zellory::FallingGame;

TEST_F(FallingTest, FirstPieceEntersAtTheTopCentre) {
  const Cells piece = Piece();
  ASSERT_FALSE(piece.empty());
  float left = 99, right = -99, top = -99;
  for (const zel::Vec2& p : piece) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    top = std::max(top, p.y);
  }
  EXPECT_EQ(top, -1);
  // Centred: the columns left free on each side differ by at most one.
  EXPECT_LE(std::abs((left - 1) - (10 - right)), 1);
  EXPECT_EQ(mode().piecesEntered, 1);
}

TEST_F(FallingTest, NextPieceEntersHalfASecondAfterALanding) {
  SetPiece({{5, -14}});
  game->RunSeconds(0.75f);  // lands
  ASSERT_TRUE(Piece().empty());
  EXPECT_EQ(Calculation::score, 1);
  game->RunSeconds(0.4f);
  EXPECT_TRUE(Piece().empty());
  game->RunSeconds(0.15f);
  const Cells next = Piece();
  ASSERT_FALSE(next.empty());
  for (const zel::Vec2& p : next) EXPECT_LE(p.y, -1);
  EXPECT_EQ(mode().piecesEntered, 2);
  // In one of the catalogue's colours.
  const zel::SpriteRef shown = zellory::ShownSprite(movement().currentBlock[0].get());
  ASSERT_TRUE(shown);
  EXPECT_NE(shown->name, "Grey");
  // The pace is the normal one again.
  EXPECT_FLOAT_EQ(movement().fallPeriod(), zellory::Movement::kFallPeriod);
}

TEST_F(FallingTest, FasterFallDropsThePieceUntilItLands) {
  SetPiece({{5, -1}, {5, -2}});
  Press("FallingFasterButton");
  EXPECT_FLOAT_EQ(movement().fallPeriod(), FallingGame::kFastFall);
  game->RunSeconds(0.7f);  // 12 rows at 0.05 s and the landing
  EXPECT_TRUE(Occupied({5, -14}));
  EXPECT_TRUE(Occupied({5, -13}));
  game->RunSeconds(0.6f);
  ASSERT_FALSE(Piece().empty());
  EXPECT_FLOAT_EQ(movement().fallPeriod(), zellory::Movement::kFallPeriod);
}

TEST_F(FallingTest, DownArrowIsTheFasterFall) {
  SetPiece({{5, -1}});
  Key(zel::Key::Down);
  EXPECT_FLOAT_EQ(movement().fallPeriod(), FallingGame::kFastFall);
}

TEST_F(FallingTest, FullRowClearsAndWhatLayAboveSettles) {
  RowBut(-14, {5});
  Occupy({{2, -13}, {9, -12}});
  SetPiece({{5, -13}});
  const int before = Calculation::score;
  game->engine().TakeSounds();
  game->RunSeconds(0.75f);  // falls to -14
  game->RunSeconds(0.7f);   // lands: the row is full
  EXPECT_EQ(mode().markedRows(), std::vector<int>{-14});
  game->RunSeconds(0.25f);  // the clearing step
  EXPECT_EQ(mode().rowsCleared, 1);
  EXPECT_EQ(Calculation::isReserved, (Cells{{2, -14}, {9, -13}}));
  EXPECT_EQ(Calculation::score - before, 1 + 10);
  const std::vector<std::string> sounds = game->engine().TakeSounds();
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "destroy"), sounds.end());
  EXPECT_GE(game->engine().vibrations(), 1);
}

TEST_F(FallingTest, TwoRowsClearTogetherAndCellsAboveDropTwoRows) {
  RowBut(-14, {5});
  RowBut(-13, {5});
  Occupy({{3, -12}});
  SetPiece({{5, -13}, {5, -14}});
  game->RunSeconds(0.75f);  // lands in the gap at once
  EXPECT_EQ(mode().markedRows(), (std::vector<int>{-13, -14}));
  game->RunSeconds(0.25f);
  EXPECT_EQ(mode().rowsCleared, 2);
  EXPECT_EQ(Calculation::isReserved, (Cells{{3, -14}}));
}

TEST_F(FallingTest, EachClearedRowQuickensTheFallGently) {
  EXPECT_FLOAT_EQ(mode().Pace(), 0.7f);
  RowBut(-14, {5});
  SetPiece({{5, -14}});
  game->RunSeconds(0.75f + 0.55f);  // lands, clears, the next piece enters
  ASSERT_EQ(mode().rowsCleared, 1);
  ASSERT_FALSE(Piece().empty());
  EXPECT_FLOAT_EQ(movement().fallPeriod(), 0.7f * FallingGame::kSpeedUpPerRow);
  mode().rowsCleared = 200;
  EXPECT_FLOAT_EQ(mode().Pace(), FallingGame::kFastestPace);
}

TEST_F(FallingTest, ScoreCountsUpAndItsMilestonesPopUpWithMedals) {
  Calculation::score = 499;
  game->RunSeconds(1.1f);
  EXPECT_EQ(game->scene().Find("FallingScore")->GetComponent<zel::Text>()->text, "499");
  const int bronze = Calculation::Brown_M;
  Calculation::score = 500;
  game->RunSeconds(0.1f);
  EXPECT_TRUE(Shown("LevelUpPopup"));
  EXPECT_EQ(Calculation::Brown_M, bronze + 1);
}

TEST_F(FallingTest, GameEndsWhenANewPieceCannotEnter) {
  zel::PlayerPrefs::SetInt(zellory::keys::Highscore, 500);
  RowBut(-1, {1, 10});  // the top centre is taken
  SetPiece({{10, -14}});
  game->RunSeconds(0.75f + 0.55f);
  EXPECT_TRUE(mode().ended);
  EXPECT_TRUE(Piece().empty());
  EXPECT_EQ(CountLog("OnGameOver"), 1);
  game->RunSeconds(1.3f);
  // A first game of the mode is its best, whatever the board game's best is.
  EXPECT_TRUE(Shown("FallingBestPanel"));
  EXPECT_EQ(zel::PlayerPrefs::GetInt(zellory::keys::FallingHighscore), Calculation::score);
  EXPECT_EQ(zel::PlayerPrefs::GetInt(zellory::keys::Highscore), 500);
  // Moves do nothing any more.
  Key(zel::Key::Left);
  EXPECT_TRUE(Piece().empty());

  Press("FallingBestPlayAgainButton");
  game->RunFrames(2);
  EXPECT_EQ(game->engine().sceneIndex(), zellory::SceneLoader::kFallingScene);
  EXPECT_FALSE(mode().ended);
  EXPECT_EQ(Calculation::score, 0);
  EXPECT_FALSE(Piece().empty());
}

TEST_F(FallingTest, GameBelowTheBestOpensTheScorePanelWithBothNumbers) {
  zel::PlayerPrefs::SetInt(zellory::keys::FallingHighscore, 77);
  game->RunFrames(2);
  EXPECT_EQ(game->scene().Find("FallingBest")->GetComponent<zel::Text>()->text, "77");
  RowBut(-1, {1, 10});
  SetPiece({{10, -14}});
  game->RunSeconds(0.75f + 0.55f + 1.3f);
  EXPECT_TRUE(Shown("FallingScorePanel"));
  EXPECT_FALSE(Shown("FallingBestPanel"));
  EXPECT_EQ(game->scene().Find("FallingFinalScore")->GetComponent<zel::Text>()->text, std::to_string(Calculation::score));
  EXPECT_EQ(game->scene().Find("FallingScoreBestValue")->GetComponent<zel::Text>()->text, "77");
  EXPECT_EQ(zel::PlayerPrefs::GetInt(zellory::keys::FallingHighscore), 77);
  Press("FallingMenuButton");
  game->RunFrames(2);
  EXPECT_EQ(game->engine().sceneIndex(), zellory::SceneLoader::kGameScene);
  EXPECT_TRUE(Shown("MainMenu"));
}

TEST_F(FallingTest, ReachedFromTheMenuAndBackToIt) {
  game->Load(zellory::SceneLoader::kGameScene);
  game->RunFrames(1);
  Press("PlayButton");
  Press("MenuButton");
  ASSERT_TRUE(Shown("MainMenu"));
  Press("FallingModeButton");
  game->RunFrames(2);
  ASSERT_EQ(game->engine().sceneIndex(), zellory::SceneLoader::kFallingScene);
  EXPECT_FALSE(Piece().empty());
  Press("FallingBackButton");
  game->RunFrames(2);
  EXPECT_EQ(game->engine().sceneIndex(), zellory::SceneLoader::kGameScene);
  EXPECT_TRUE(Shown("MainMenu"));
  // The menu's play starts the board game on its game view again.
  Press("MenuPlayButton");
  game->RunFrames(2);
  EXPECT_FALSE(Shown("MainMenu"));
  // The back key leaves the mode as well.
  Press("PlayButton");
  game->RunFrames(1);
  Press("MenuButton");
  Press("FallingModeButton");
  game->RunFrames(2);
  Key(zel::Key::Back);
  game->RunFrames(1);
  EXPECT_EQ(game->engine().sceneIndex(), zellory::SceneLoader::kGameScene);
  EXPECT_TRUE(Shown("MainMenu"));
}

}  // namespace
}  // namespace zeltest
