// The small behaviours where the scenes use them: the reload spinner on the first and a later
// load, the drifting sparkles, the spins, the diamond label, the nudged star, the anchored glow
// and the tap-to-place of the falling field's aim marker through the real pointer.
#include "engine/prefs.h"
#include "falling/falling_fixture.h"
#include "shared/game_shared.h"
#include "shell/move_anim_effect.h"
#include "shell/rataton.h"
#include "shell/rot.h"

namespace zeltest {
namespace {

// Returns the first object of this name that the scene visits and that is not yet destroyed, or
// null. Inactive objects are found too, which the switched-off spinner below depends on.
zel::GameObject* Object(zellory::GameDriver& g, const std::string& name) {
  zel::GameObject* found = nullptr;
  g.scene().ForEach([&](zel::GameObject* o) {
    if (!found && o->name == name && !o->destroyed()) found = o;
  });
  return found;
}

TEST(ReloadSpinner, FirstLoadHidesTheSpinnerLaterLoadsTurnItInsteadOfTheLoadingLabel) {
  zellory::GameDriver game;
  game.RunFrames(1);
  zel::GameObject* spinner = Object(game, "Spinner");
  ASSERT_TRUE(spinner);
  EXPECT_FALSE(spinner->activeSelf());
  EXPECT_TRUE(Object(game, "Loading")->activeSelf());
  EXPECT_TRUE(zellory::Rot::Is_started);

  game.Load();
  game.RunFrames(1);
  // Looked up again because the pointer above belongs to the scene of the first load.
  spinner = Object(game, "Spinner");
  EXPECT_TRUE(spinner->activeInHierarchy());
  EXPECT_FALSE(Object(game, "Loading")->activeSelf());
  // The turn is measured as a difference, since the spinner has already had one frame to move. The
  // 3 degrees of tolerance below equal 0.02 seconds at 150 degrees a second.
  const float start = spinner->transform().localRotation;
  game.RunSeconds(1.0f);
  // Clockwise at 150 degrees a second.
  EXPECT_NEAR(spinner->transform().localRotation - start, -150.0f, 3.0f);
  EXPECT_TRUE(Object(game, "ReloadSpinner")->activeSelf());
  // Still up after one second and gone by about 1.45 seconds: the two checks bracket the moment of
  // hiding without fixing it exactly.
  game.RunSeconds(0.45f);
  EXPECT_FALSE(Object(game, "ReloadSpinner")->activeSelf());
}

TEST_F(FallingTest, SparklesDriftAtTheirSpeedAndStarsSpin) {
  zel::GameObject* sparkle = Object(*game, "Sparkle1");
  ASSERT_TRUE(sparkle);
  auto* drift = sparkle->GetComponent<zellory::moveAnimEffect>();
  // Direction and speed are set by hand so the expected distance does not depend on what the scene
  // gave this sparkle.
  drift->left = false;
  drift->speed = 2;
  const float x = sparkle->transform().localPosition.x;
  game->RunSeconds(1.0f);
  EXPECT_NEAR(sparkle->transform().localPosition.x - x, 2.0f, 0.01f);
  drift->left = true;
  game->RunSeconds(0.5f);
  // Two units right, then half a second at speed 2 back left: 2 - 1 = 1 from the starting x.
  EXPECT_NEAR(sparkle->transform().localPosition.x - x, 1.0f, 0.01f);

  zel::GameObject* star = Object(*game, "Y");
  star->GetComponent<zellory::rataton>()->Angle = -90;
  const float turn = star->transform().localRotation;
  game->RunSeconds(1.0f);
  EXPECT_NEAR(star->transform().localRotation - turn, -90.0f, 0.01f);
}

TEST(Nudge, TheStarNamedYMovesUpOneUnitBeforeItsFirstFrameAndLogsIt) {
  zellory::GameDriver::Options o;
  // Without the driver's own load, the falling scene is the first one this driver loads.
  o.load = false;
  zellory::GameDriver game(o);
  game.Load(zellory::SceneLoader::kFallingScene);
  game.RunFrames(1);
  zel::GameObject* star = Object(game, "Y");
  ASSERT_TRUE(star);
  EXPECT_FLOAT_EQ(star->transform().localPosition.y, 6.9f);
  const std::vector<std::string> log = game.TakeLog();
  // The search compares whole log lines, so one line must be exactly "6.900000", the six decimals
  // std::to_string gives.
  EXPECT_NE(std::find(log.begin(), log.end(), std::to_string(6.9f)), log.end());
}

TEST(DiamondLabel, FollowsTheStoredDiamondsOnTheTopBar) {
  zellory::GameDriver game;
  game.StartGame();
  zel::Text* label = Object(game, "DiamondCount")->GetComponent<zel::Text>();
  zel::PlayerPrefs::SetInt(zellory::keys::Diamond, 42);
  game.RunFrames(1);
  EXPECT_EQ(label->text, "42");
  // A smaller value shows that the label follows the store downwards too, one frame after the
  // write.
  zel::PlayerPrefs::SetInt(zellory::keys::Diamond, 7);
  game.RunFrames(1);
  EXPECT_EQ(label->text, "7");
}

TEST_F(FallingTest, BestGlowMovesOntoTheNewBestLabelWhenThePanelOpens) {
  RowBut(-1, {1, 10});
  SetPiece({{10, -14}});
  game->RunSeconds(0.75f + 0.55f + 1.3f);
  ASSERT_TRUE(Shown("FallingBestPanel"));
  // World positions are compared, because local ones are only comparable under the same parent.
  const zel::Vec3 glow = Object(*game, "BestGlow")->transform().position();
  const zel::Vec3 label = Object(*game, "FallingNewBest")->transform().position();
  EXPECT_NEAR(glow.x, label.x, 0.01f);
  EXPECT_NEAR(glow.y, label.y, 0.01f);
}

// A tap on the field moves the aim marker only onto a free position that rests on a landed cell
// or on the bottom row.
TEST_F(FallingTest, TapPlacesTheAimMarkerOnlyWhereItWouldRest) {
  SetPiece({});
  Occupy({{3, -14}, {7, -10}});
  zel::GameObject* marker = Object(*game, "AimMarker");
  ASSERT_TRUE(marker);
  struct Case {
    const char* what;
    zel::Vec2 tap;
    zel::Vec2 after;
  };
  // The cases share one marker and run in order: a tap that is refused leaves it at (3, -13),
  // where the second case put it. Reordering them changes the expected places.
  const Case cases[] = {
      {"on the bottom row", {6, -14}, {6, -14}},
      {"on a landed cell", {3, -13}, {3, -13}},
      {"in mid-air: stays", {5, -6}, {3, -13}},
      {"on an occupied cell: stays", {7, -10}, {3, -13}},
      {"on top of the other landed cell, a little off centre", {7.3f, -8.8f}, {7, -9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game->PressAt(game->BoardToWorld(c.tap.x, c.tap.y));
    game->Release();
    EXPECT_EQ(zellory::Snap(marker->transform().localPosition), c.after);
    // Snap would hide a marker left at 7.3, so x is also compared unrounded.
    EXPECT_EQ(marker->transform().localPosition.x, c.after.x);
  }
}

}  // namespace
}  // namespace zeltest
