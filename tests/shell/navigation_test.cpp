// Screens and navigation in the real game scene: the back key and the back button, the menu,
// the tips banner on the first start only, overlays pausing the board, the panel switch and the
// focus flag.
#include "board/game_fixture.h"
#include "engine/app_services.h"
#include "engine/prefs.h"
#include "shared/object_stroller.h"
#include "shell/panel.h"
#include "shell/scene_loader.h"
#include "support/temp_dir.h"

using zeltest::GameTest;
using zellory::Calculation;

// Walks through the game's screens by clicks and key presses, and checks which panels are visible,
// whether the board is paused and how often the scene was loaded. Reload tests take the load count
// first and compare against it, so they don't depend on loads made during setup. The pause flag,
// the score and the reserved cells are shared statics of Calculation, which the tests read
// directly.
class Navigation : public GameTest {
 protected:
  void PressBack() { game->PressKey(zel::Key::Back); }
  // Reaches hidden objects too, which a test needs to get hold of a panel before it is opened.
  zel::GameObject* Any(const std::string& name) {
    zel::GameObject* found = nullptr;
    game->scene().ForEach([&](zel::GameObject* o) {
      if (!found && o->name == name) found = o;
    });
    return found;
  }
  // False both for a missing object and for one hidden through a parent, so a false result alone
  // doesn't prove that the object exists.
  bool Shown(const std::string& name) {
    zel::GameObject* o = Any(name);
    return o && o->activeInHierarchy();
  }
  // Tries a drop of slot 1's piece in the top-left corner; true when it landed.
  bool DropLands() {
    // Judges by growth of the reserved list, so slot 1 must hold a piece beforehand; an empty slot
    // would look like a refused drop.
    const size_t before = Calculation::isReserved.size();
    game->DragSlotTo(1, 1, -1);
    return Calculation::isReserved.size() > before;
  }
};

TEST_F(Navigation, EveryLoadOpensOnTheGameViewWithTheMenuHidden) {
  game->StartGame();
  EXPECT_TRUE(Shown("TopBar"));
  EXPECT_FALSE(Shown("MainMenu"));
  game->ClickObject("MenuButton");
  EXPECT_TRUE(Shown("MainMenu"));
  EXPECT_FALSE(Shown("TopBar"));
  game->ClickObject("ContinueButton");
  EXPECT_FALSE(Shown("MainMenu"));
  EXPECT_TRUE(Shown("TopBar"));
}

TEST_F(Navigation, TheBackKeyOpensAndClosesTheBackPanel) {
  game->StartGame();
  PressBack();
  EXPECT_TRUE(Shown("BackPanel"));
  EXPECT_TRUE(Calculation::paused);
  PressBack();
  EXPECT_FALSE(Shown("BackPanel"));
  EXPECT_FALSE(Calculation::paused);
}

TEST_F(Navigation, BackQuitsOnTheMainMenuAndReloadsTheGameElsewhere) {
  game->StartGame();
  // A score other than zero, so that the reset after the reload can be seen.
  Calculation::score = 25;
  const int loads = game->engine().sceneLoads();
  // No control of the game view goes back any more (its arrow opens the back-key panel), so the
  // loader's own operation stands for a back button there.
  game->scene().FindObjectOfType<zellory::SceneLoader>()->GoBack();
  // The load is counted only after a frame has run, so the checks wait for one.
  game->RunFrames(1);
  EXPECT_EQ(game->engine().sceneLoads(), loads + 1);
  EXPECT_FALSE(game->engine().quitRequested());
  EXPECT_EQ(Calculation::score, 0) << "a reload without a revive starts a new game";
  game->StartGame();

  game->ClickObject("MenuButton");
  ASSERT_TRUE(Shown("MainMenu"));
  game->ClickObject("MenuBackButton");
  EXPECT_TRUE(game->engine().quitRequested());
  // Still one load: back on the menu asks to quit and reloads nothing.
  EXPECT_EQ(game->engine().sceneLoads(), loads + 1);
}

TEST_F(Navigation, PlayAndRestartReloadTheSceneCarryingTheSharedState) {
  game->StartGame();
  Calculation::Gold_M = 4;
  const int loads = game->engine().sceneLoads();
  PressBack();
  game->ClickObject("RestartButton");
  game->RunFrames(1);
  EXPECT_EQ(game->engine().sceneLoads(), loads + 1);
  EXPECT_EQ(Calculation::Gold_M, 4) << "saved when the old scene went, loaded by the new one";
  game->StartGame();
  game->ClickObject("MenuButton");
  game->ClickObject("MenuPlayButton");
  game->RunFrames(1);
  EXPECT_EQ(game->engine().sceneLoads(), loads + 2);
}

TEST_F(Navigation, TheExitButtonsQuit) {
  game->StartGame();
  PressBack();
  game->ClickObject("QuitButton");
  EXPECT_TRUE(game->engine().quitRequested());
}

TEST(Tips, TheBannerShowsForSixSecondsOnTheFirstStartOnly) {
  zeltest::TempDir dir;
  zellory::GameDriver::Options o;
  // Both drivers share this folder, which is how the second start finds the key stored by the
  // first.
  o.dataDir = dir.path();
  {
    // The inner scope destroys the first driver before the second is built, so the two never run
    // at the same time.
    zellory::GameDriver first(o);
    first.RunFrames(1);
    zel::GameObject* banner = first.scene().Find("TipsBanner");
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(zel::PlayerPrefs::HasKey("Tips"));
    // One frame plus 5.9 s is still under six seconds; the further 0.2 s passes it, which pins the
    // banner's time between the two checks.
    first.RunSeconds(5.9f);
    EXPECT_TRUE(banner->activeSelf());
    first.RunSeconds(0.2f);
    EXPECT_FALSE(banner->activeSelf());
  }
  zellory::GameDriver second(o);
  second.RunFrames(1);
  EXPECT_EQ(second.scene().Find("TipsBanner"), nullptr) << "hidden at once on the next start";
}

TEST_F(Navigation, AnOpenOverlayKeepsTheBoardStillUntilTheLastOneCloses) {
  game->StartGame();
  game->FillSlot(1, "Block_1", 0);
  game->ClickObject("SettingsButton");
  ASSERT_TRUE(Shown("SettingsPanel"));
  PressBack();
  ASSERT_TRUE(Shown("BackPanel"));
  // The pause depends on this count: closing the back panel takes it from 2 to 1 and the board
  // stays still, and only closing the settings brings it to 0.
  EXPECT_EQ(zellory::Panel::OpenCount(), 2);
  PressBack();  // one of the two closes; the settings panel is still open
  EXPECT_TRUE(Calculation::paused);
  EXPECT_FALSE(DropLands());
  game->ClickObject("CloseSettingsButton");
  EXPECT_FALSE(Calculation::paused);
  // The refused drop left the piece in slot 1, so the same drag can land now.
  EXPECT_TRUE(DropLands());
}

TEST_F(Navigation, ThePanelSwitchHidesTheOtherSwitchablePanels) {
  game->StartGame();
  game->ClickObject("ShopButton");
  EXPECT_TRUE(Shown("HeartShop"));
  PressBack();
  ASSERT_TRUE(Shown("BackPanel"));
  // The panel is still hidden here, so it is looked up with the search that includes inactive
  // objects.
  zel::GameObject* settings = Any("SettingsPanel");
  gm().EnableThisPanelOnly({zel::ObjRef(settings)});
  EXPECT_TRUE(Shown("SettingsPanel"));
  EXPECT_FALSE(Shown("HeartShop"));
  EXPECT_FALSE(Shown("BackPanel"));
  // Two panels were open; both close and the settings panel opens, so the count must end at 1 for
  // the pause to be lifted correctly later.
  EXPECT_EQ(zellory::Panel::OpenCount(), 1);
  EXPECT_TRUE(Calculation::paused);
}

TEST_F(Navigation, TheFocusFlagFollowsTheFocusEventsFromFalseAtEveryLoad) {
  EXPECT_FALSE(gm().IsFocus());
  // Starts with true to differ from the initial false, and ends with true so that the reset by the
  // load below shows.
  for (bool focus : {true, false, true}) {
    game->engine().QueueEvent(zel::InputEvent{zel::InputEvent::Type::Focus, {}, zel::Key::None, "", focus});
    game->RunFrames(1);
    EXPECT_EQ(gm().IsFocus(), focus);
  }
  game->Load();
  EXPECT_FALSE(gm().IsFocus());
}
