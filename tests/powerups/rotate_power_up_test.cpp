// The rotate power-up: arming and disarming with the stored charges, the turn of a tapped slot's
// piece (its rotation index follows the turn, so the fit check and the next pickup see what the
// player sees), taps that must not turn anything, and the rotate panel.
#include "powerups/power_up_fixture.h"

using zellory::Calculation;

class RotatePowerUp : public zeltest::PowerUpTest {
 protected:
  void TapSlot(int k) {
    game->PressAt(slot(k).transform().position());
    game->Release();
    game->RunSeconds(0.2f);  // the release is handled 0.1 s later
  }
  // World positions of the slot's cells, for comparing looks.
  std::vector<zel::Vec3> CellPlaces(int k) {
    std::vector<zel::Vec3> out;
    for (const zel::ObjRef& c : slot(k).currentBlock) out.push_back(c ? c->transform().position() : zel::Vec3{});
    return out;
  }
};

TEST_F(RotatePowerUp, EachPressSpendsAChargeAndFlipsTheArmedFlag) {
  struct Case {
    const char* what;
    int stored, presses;
    bool armed;
    int left, logged;
  } cases[] = {
      {"no charges: nothing at all", 0, 1, false, 0, 0},
      {"one press arms", 2, 1, true, 1, 1},
      {"a second press disarms, and costs too", 2, 2, false, 0, 2},
      {"the last charge arms; the next press finds none", 1, 2, true, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game = std::make_unique<zellory::GameDriver>();
    Stored("Rote", c.stored);
    StartWith("Block_3h", "Block_1", "Block_1");
    for (int i = 0; i < c.presses; ++i) TapWorld("RotateButton");
    game->RunFrames(1);
    EXPECT_EQ(Calculation::RotON, c.armed);
    EXPECT_EQ(Stored("Rote"), c.left);
    EXPECT_EQ(CountLog("Rot"), c.logged);
    EXPECT_EQ(game->scene().Find("RotateCount")->GetComponent<zel::Text>()->text, std::to_string(c.left));
    EXPECT_EQ(slot(1).RotParticles->activeSelf(), c.armed);  // the highlight of a slot holding a piece
  }
}

TEST_F(RotatePowerUp, ATapOnAnArmedSlotTurnsItsPieceAndAdvancesItsIndex) {
  struct Case {
    int rot, after;
  } cases[] = {{0, 1}, {1, 2}, {3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rot);
    game = std::make_unique<zellory::GameDriver>();
    Stored("Rote", 1);
    StartWith("Block_4l", "Block_1", "Block_1");
    game->FillSlot(1, "Block_4l", c.rot);
    const std::vector<zel::Vec3> before = CellPlaces(1);
    TapWorld("RotateButton");
    TapSlot(1);
    EXPECT_FALSE(Calculation::RotON);
    EXPECT_EQ(slot(1).rot, c.after);
    EXPECT_NE(CellPlaces(1), before);
    EXPECT_FALSE(slot(1).dragging());  // a tap, not a pickup
    EXPECT_TRUE(Calculation::isReserved.empty());
    EXPECT_EQ(Stored("Rote"), 0);
  }
}

TEST_F(RotatePowerUp, FourTurnsBringThePieceBack) {
  Stored("Rote", 4);
  StartWith("Block_4t", "Block_1", "Block_1");
  const std::vector<zel::Vec3> start = CellPlaces(1);
  for (int i = 0; i < 4; ++i) {
    TapWorld("RotateButton");
    TapSlot(1);
  }
  EXPECT_EQ(slot(1).rot, 0);
  const std::vector<zel::Vec3> end = CellPlaces(1);
  ASSERT_EQ(end.size(), start.size());
  for (size_t i = 0; i < end.size(); ++i) {
    EXPECT_NEAR(end[i].x, start[i].x, 1e-3f);
    EXPECT_NEAR(end[i].y, start[i].y, 1e-3f);
  }
}

TEST_F(RotatePowerUp, TheFitCheckAndTheNextDropUseTheTurnedPiece) {
  Stored("Rote", 1);
  game->StartGame();
  // Every other column full: a bar of three fits standing, never lying.
  Board(std::vector<std::string>(8, ".#.#.#.#"));
  game->FillSlot(1, "Block_3h", 0);
  game->FillSlot(2, "Block_1", 0);
  game->FillSlot(3, "Block_1", 0);
  ASSERT_TRUE(slot(1).NotAvailable);
  TapWorld("RotateButton");
  TapSlot(1);
  EXPECT_FALSE(slot(1).NotAvailable);
  game->DragSlotTo(1, 1, -1);
  EXPECT_TRUE(slot(1).IsPut);
  const std::vector<std::string> board = game->BoardPicture();
  for (int row = 0; row < 3; ++row) EXPECT_EQ(board[static_cast<size_t>(row)], "##.#.#.#");  // standing
  EXPECT_EQ(board[3], ".#.#.#.#");
}

TEST_F(RotatePowerUp, ATapOnADroppedSlotLeavesThePowerUpArmed) {
  Stored("Rote", 1);
  StartWith("Block_1", "Block_1", "Block_1");
  game->DragSlotTo(1, 4, -4);
  TapWorld("RotateButton");
  TapSlot(1);
  EXPECT_TRUE(Calculation::RotON);
  EXPECT_FALSE(slot(1).RotParticles->activeSelf());
  EXPECT_TRUE(slot(2).RotParticles->activeSelf());
  // While armed a slot is not picked up: a drag turns it instead of dropping it.
  game->DragSlotTo(2, 1, -1);
  EXPECT_FALSE(slot(2).IsPut);
  EXPECT_FALSE(Calculation::RotON);
}

TEST_F(RotatePowerUp, TheArmedFlagOutlivesAReloadOfTheGameScene) {
  Stored("Rote", 1);
  StartWith("Block_1", "Block_1", "Block_1");
  TapWorld("RotateButton");
  game->Load();
  game->RunFrames(1);
  EXPECT_TRUE(Calculation::RotON);
}

TEST_F(RotatePowerUp, ThePanelButtonOpensTheRotatePanelWhateverTheCount) {
  Stored("Rote", 0);
  StartWith("Block_1", "Block_1", "Block_1");
  TapWorld("RotateInfoButton");
  EXPECT_NE(game->scene().Find("RotatePanel"), nullptr);
  EXPECT_EQ(CountLog("Rot"), 1);
  ASSERT_TRUE(game->ClickObject("RotatePanelOkButton"));
  EXPECT_EQ(game->scene().Find("RotatePanel"), nullptr);
}
