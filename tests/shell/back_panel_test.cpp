// The back-key panel and the controls that could throw a game away: the top bar's arrow opens
// the panel as the back key does, the panel draws and takes presses above every other overlay,
// and a new game asks first while a game is in progress.
#include "board/game_fixture.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/prefs.h"
#include "shared/game_shared.h"

using zeltest::GameTest;
using zellory::Calculation;

class BackPanel : public GameTest {
 protected:
  void PressBack() { game->PressKey(zel::Key::Back); }
  bool Shown(const std::string& name) {
    zel::GameObject* o = game->scene().Find(name);
    return o && o->activeInHierarchy();
  }
};

TEST_F(BackPanel, TheTopBarArrowTogglesTheBackPanelAndReloadsNothing) {
  game->StartGame();
  const int loads = game->engine().sceneLoads();
  game->ClickObject("BackButton");
  EXPECT_TRUE(Shown("BackPanel"));
  EXPECT_TRUE(Calculation::paused);
  game->ClickObject("ResumeButton");
  EXPECT_FALSE(Shown("BackPanel"));
  EXPECT_EQ(game->engine().sceneLoads(), loads);
}

TEST_F(BackPanel, OpensAboveEveryOtherOverlay) {
  const char* openers[] = {"SettingsButton", "ShopButton"};
  game->StartGame();
  for (const char* opener : openers) {
    SCOPED_TRACE(opener);
    game->ClickObject(opener);
    PressBack();
    ASSERT_TRUE(Shown("BackPanel"));
    // RESUME lies over the other panel's card: only the panel on top gets the press.
    game->ClickObject("ResumeButton");
    EXPECT_FALSE(Shown("BackPanel")) << "the back-key panel took the press, so it is on top";
    PressBack();
    // And it is drawn last: its canvas comes after every other one.
    int backOrder = 0, otherMax = -1000;
    for (const auto& r : game->scene().roots()) {
      auto* c = r->GetComponent<zel::Canvas>();
      if (!c) continue;
      if (r->name == "BackPanelCanvas")
        backOrder = c->sortingOrder;
      else if (r->name != "ConfirmCanvas")
        otherMax = std::max(otherMax, c->sortingOrder);
    }
    EXPECT_GT(backOrder, otherMax);
    PressBack();
    game->ClickObject(std::string(opener) == "SettingsButton" ? "CloseSettingsButton" : "CloseShopButton");
  }
  // Over the new-best panel too, opened as the end of a game opens it.
  zel::GameObject* highscore = nullptr;
  game->scene().ForEach([&](zel::GameObject* o) {
    if (o->name == "HighscorePanel") highscore = o;
  });
  ASSERT_NE(highscore, nullptr);
  highscore->SetActive(true);
  PressBack();
  game->ClickObject("ResumeButton");
  EXPECT_FALSE(Shown("BackPanel"));
  EXPECT_TRUE(highscore->activeSelf());
}

TEST_F(BackPanel, ANewGameAsksFirstWhileAGameIsInProgress) {
  game->StartGame();
  const int loads = game->engine().sceneLoads();
  // Nothing dropped yet: nothing to lose, the restart goes ahead.
  PressBack();
  game->ClickObject("RestartButton");
  game->RunFrames(1);
  EXPECT_EQ(game->engine().sceneLoads(), loads + 1);

  game->StartGame();
  game->FillSlot(1, "Block_1", 0);
  game->DragSlotTo(1, 1, -1);
  ASSERT_GT(Calculation::NumOfMoves, 0);
  PressBack();
  game->ClickObject("RestartButton");
  game->RunFrames(1);
  EXPECT_TRUE(Shown("ConfirmPanel"));
  EXPECT_EQ(game->engine().sceneLoads(), loads + 1);
  game->ClickObject("ConfirmNoButton");
  EXPECT_FALSE(Shown("ConfirmPanel"));
  EXPECT_TRUE(Shown("BackPanel")) << "back where the question came from";
  EXPECT_EQ(Calculation::NumOfMoves, 1);

  // From the menu: PLAY asks too, and yes starts the new game.
  PressBack();
  game->ClickObject("MenuButton");
  game->ClickObject("MenuPlayButton");
  EXPECT_TRUE(Shown("ConfirmPanel"));
  game->ClickObject("ConfirmYesButton");
  game->RunFrames(1);
  EXPECT_EQ(game->engine().sceneLoads(), loads + 2);
}

TEST_F(BackPanel, TheShopShowsTheHeartsAndSaysWhenDiamondsAreShort) {
  zel::PlayerPrefs::SetInt(zellory::keys::Heart, 3);
  zel::PlayerPrefs::SetInt(zellory::keys::Diamond, 4);
  game->StartGame();
  game->ClickObject("ShopButton");
  game->RunFrames(1);
  EXPECT_EQ(game->scene().Find("ShopHeartCount")->GetComponent<zel::Text>()->text, "3");
  EXPECT_FALSE(Shown("NotEnoughNotice"));
  game->ClickObject("BuyButton");
  EXPECT_TRUE(Shown("NotEnoughNotice"));
  EXPECT_EQ(zel::PlayerPrefs::GetInt(zellory::keys::Diamond), 4);
  game->RunSeconds(2.5f);
  EXPECT_FALSE(Shown("NotEnoughNotice"));
  // With the price in hand the press buys, and the count follows.
  zel::PlayerPrefs::SetInt(zellory::keys::Diamond, 12);
  game->ClickObject("CloseShopButton");
  game->ClickObject("ShopButton");
  game->RunFrames(1);
  game->ClickObject("BuyButton");
  game->RunFrames(1);
  EXPECT_FALSE(Shown("NotEnoughNotice"));
  EXPECT_EQ(game->scene().Find("ShopHeartCount")->GetComponent<zel::Text>()->text, "8");
}

TEST_F(BackPanel, ReduceMotionIsStoredAndStopsTheShake) {
  game->StartGame();
  game->ClickObject("SettingsButton");
  game->ClickObject("MotionSwitch");
  EXPECT_EQ(zel::PlayerPrefs::GetInt(zellory::keys::ReduceMotion), 1);
  EXPECT_EQ(game->scene().Find("MotionSwitchLabel")->GetComponent<zel::Text>()->text, "REDUCE MOTION: ON");
  game->ClickObject("CloseSettingsButton");
  gm().CameraEffect();
  auto* shake = zel::Camera::main()->gameObject()->GetComponent<zel::Animator>();
  EXPECT_FALSE(shake->playing());
  zel::PlayerPrefs::SetInt(zellory::keys::ReduceMotion, 0);
  gm().CameraEffect();
  EXPECT_TRUE(shake->playing());
  // The headless platform has nothing that vibrates: the settings say so.
  game->ClickObject("SettingsButton");
  EXPECT_TRUE(Shown("VibrationNote"));
  EXPECT_EQ(game->scene().Find("SettingsFooter")->GetComponent<zel::Text>()->text, "Zellory 1.4");
}
