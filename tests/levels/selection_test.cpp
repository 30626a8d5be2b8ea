// Choosing a level: the list names its buttons and drifts when dragged, a tapped button becomes the
// current level shown by the play panel, an unlocked choice is the level played; the tutorial slot
// set-up and both tutorial levels played through to their result.
#include "board/game_fixture.h"
#include "engine/camera.h"
#include "engine/physics.h"
#include "engine/prefs.h"
#include "engine/ui.h"
#include "engine/engine_fixture.h"
#include "levels/level_button.h"
#include "levels/level_choice.h"
#include "levels/level_creater.h"
#include "levels/level_manager.h"
#include "levels/level_slider.h"

using zeltest::GameTest;
using zellory::Calculation;
using zellory::LevelChoice;

// Tests the list's parts in small scenes of their own, without the game scene.
class LevelList : public zeltest::EngineTest {};

TEST_F(LevelList, ButtonsAreNamedAndLabelledInChildOrder) {
  Load([](zel::Scene& s) {
    zel::GameObject* list = s.CreateObject("List");
    for (int k = 0; k < 30; ++k) {
      // All thirty buttons start with the same name, so the names checked below can come only from
      // their order under the list.
      zel::GameObject* b = s.CreateObject("Button", list);
      s.CreateObject("Label", b)->AddComponent<zel::Text>();
    }
    s.CreateObject("Slider")->AddComponent<zellory::LevelSlider>()->Level = list;
  });
  zel::GameObject* list = scene().Find("List");
  ASSERT_NE(list, nullptr);
  const auto& buttons = list->children();
  EXPECT_EQ(buttons.front()->name, "Level 1");
  EXPECT_EQ(buttons.back()->name, "Level 30");
  for (const auto& b : buttons) EXPECT_EQ(b->children().front()->GetComponent<zel::Text>()->text, b->name);
  EXPECT_EQ(zellory::LevelButton::NumberOf("Level 12"), "12");
  EXPECT_EQ(zellory::LevelButton::NumberOf("Level 7"), "7");
}

TEST_F(LevelList, ADragMovesTheFirstThreeObjectsWithThePointerAndPushesTheirBodies) {
  Load([](zel::Scene& s) {
    s.CreateObject("Camera")->AddComponent<zel::Camera>()->orthographicSize = 8;
    auto* slider = s.CreateObject("Slider")->AddComponent<zellory::LevelSlider>();
    slider->Smoothness = 4;
    // The slider is given four objects but moves three; the fourth is there to show the limit.
    for (int k = 0; k < 4; ++k) {
      zel::GameObject* o = s.CreateObject("Moved" + std::to_string(k));
      o->AddComponent<zel::Rigidbody>();
      slider->ToMoveOBJ.emplace_back(o);
    }
  });
  auto* slider = scene().Find("Slider")->GetComponent<zellory::LevelSlider>();
  zel::Camera* cam = zel::Camera::main();
  // Moves the pointer to a world height and runs a frame so the event is taken in. The y is
  // flipped because pointer events count it from the top of the screen and the camera from the
  // bottom.
  auto pointerAtWorldY = [&](float y) {
    const zel::Vec3 px = cam->WorldToScreenPoint({0, y, 0});
    engine.QueueEvent(zel::InputEvent{zel::InputEvent::Type::PointerMove, {px.x, platform.ScreenSize().y - px.y}});
    Frames(1);
  };
  // The press at height 0 sets the start of the drag, so the move to 1.5 shifts the objects by
  // 1.5.
  pointerAtWorldY(0);
  slider->MouseDown();
  pointerAtWorldY(1.5f);
  slider->MouseDrag();
  for (int k = 0; k < 4; ++k) {
    zel::GameObject* o = slider->ToMoveOBJ[static_cast<size_t>(k)].get();
    EXPECT_NEAR(o->transform().position().y, k < 3 ? 1.5f : 0, 1e-3) << k;
  }
  // The push shows in the velocity only after a physics step: 4 x 1.5 = 6, acting for one step.
  Frames(1);
  for (int k = 0; k < 4; ++k) {
    const float v = slider->ToMoveOBJ[static_cast<size_t>(k)]->GetComponent<zel::Rigidbody>()->velocity.y;
    EXPECT_NEAR(v, k < 3 ? 4 * 1.5f * zel::kPhysicsStep : 0, 1e-3) << "pushed by Smoothness x dy: " << k;
  }
  EXPECT_NEAR(slider->MousePosition, 1.5f, 1e-3);
}

class Selection : public GameTest {
 protected:
  // Starts the game as a player with this stored level. The driver is made without its load,
  // because the level must be stored before the scene's set-up reads it.
  void Restart(int storedLevel) {
    zellory::GameDriver::Options o;
    o.load = false;
    game = std::make_unique<zellory::GameDriver>(o);
    game->engine().prefs().SetInt("Level", storedLevel);
    game->Load();
    game->RunFrames(1);
  }
  zellory::Level_Manager& manager() { return *zel::FindObjectOfType<zellory::Level_Manager>(); }
};

TEST_F(Selection, ATappedButtonIsShownByThePlayPanelAndAnUnlockedChoiceIsPlayed) {
  Restart(6);
  game->StartLevel();  // the start panel covers the level label until play starts
  ASSERT_TRUE(game->ClickObject("LevelBadge"));
  ASSERT_NE(game->scene().Find("LevelListPanel"), nullptr);
  ASSERT_TRUE(game->ClickObject("Level 3"));
  EXPECT_EQ(Calculation::CurrentLevel, "3");
  EXPECT_EQ(game->scene().Find("PlayLevelNumber")->GetComponent<zel::Text>()->text, "3");
  EXPECT_FALSE(game->scene().Find("PlayLevelLocked"));
  ASSERT_TRUE(game->ClickObject("PlayLevelButton"));
  game->RunFrames(1);
  EXPECT_EQ(Calculation::CurrentLevel, "3") << "the chosen level is the one played";
  EXPECT_EQ(gm().LevelText->text, "3");
  // Playing an earlier level must not lower the level already reached.
  EXPECT_EQ(zel::PlayerPrefs::GetInt("Level"), 6);

  struct Case {
    int chosen, played;
  };
  // The stored level is 6. Levels 3 and 6 are open and are played as chosen; 7 is still locked,
  // and 0 and -2 are no levels, so each of these falls back to 6.
  const Case cases[] = {{3, 3}, {6, 6}, {7, 6}, {0, 6}, {-2, 6}};
  for (const Case& c : cases) {
    // The choice comes before the load, since the load is what takes it up.
    LevelChoice::Choose(c.chosen);
    game->Load();
    game->RunFrames(1);
    EXPECT_EQ(Calculation::CurrentLevelNumber(), c.played) << "chosen " << c.chosen;
  }
  // A locked level is shown as such, and its play button plays nothing.
  LevelChoice::Choose(0);
  game->Load();
  game->RunFrames(1);
  game->ClickObject("PlayButton");  // this run's start panel has not yet gone by itself
  ASSERT_TRUE(game->ClickObject("LevelBadge"));
  ASSERT_TRUE(game->scene().Find("LevelListPanel")) << "opened";
  ASSERT_TRUE(game->ClickObject("Level 9"));
  EXPECT_EQ(Calculation::CurrentLevel, "9");
  EXPECT_TRUE(game->scene().Find("PlayLevelLocked"));
  // Pressing play on a locked level must load no scene, so the number of loads may not change.
  const int loads = game->engine().sceneLoads();
  game->ClickObject("PlayLevelButton");
  game->RunFrames(1);
  EXPECT_EQ(game->engine().sceneLoads(), loads);
  // Closed without playing: the game goes on at its own level.
  ASSERT_TRUE(game->ClickObject("LevelListCloseButton"));
  EXPECT_FALSE(game->scene().Find("LevelListPanel"));
  // Tapping the button had already set the current level to 9; closing the panel has to put it
  // back.
  EXPECT_EQ(Calculation::CurrentLevel, "6");
}

TEST_F(Selection, TutorialLevelsOfferOneFixedPieceAndLaterLevelsThreeRandomOnes) {
  struct Case {
    int level;
    bool tutorial;
  };
  const Case cases[] = {{1, true}, {2, true}, {3, false}, {40, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Restart(c.level);
    zellory::Level_Manager& lm = manager();
    // A tutorial level leaves only the middle slot switched on and gives it index 1; the later
    // levels use all three slots.
    EXPECT_EQ(lm.DragBox_0->activeSelf(), !c.tutorial);
    EXPECT_TRUE(lm.DragBox_1->activeSelf());
    EXPECT_EQ(lm.DragBox_2->activeSelf(), !c.tutorial);
    EXPECT_EQ(lm.DragBox_1->GetComponent<zellory::BlockDrag>()->BlockIndexGet, c.tutorial ? 1 : 0);
    // Each tutorial has its own markers, and a level must not show those of the other.
    EXPECT_EQ(lm.Level1Blink.front()->activeSelf(), c.level == 1);
    EXPECT_EQ(lm.Level2Blink.front()->activeSelf(), c.level == 2);
  }
}

TEST_F(Selection, EachTutorialIsPlayedToItsWinAndUnlocksTheNextLevel) {
  for (int level : {1, 2}) {
    SCOPED_TRACE(level);
    Restart(level);
    game->StartLevel();
    EXPECT_TRUE(game->scene().Find("TutorialImage")) << "the hint shows until the first pickup";
    // Slots count from 1 and the drag boxes from 0, so slot 2 is DragBox_1, the one a tutorial
    // leaves on.
    zellory::BlockDrag& tutorialSlot = slot(2);
    ASSERT_EQ(tutorialSlot.currentBlock.size(), 4u);
    zellory::BlockDrag* off = manager().DragBox_0->GetComponent<zellory::BlockDrag>();
    EXPECT_TRUE(off->currentBlock.empty()) << "a switched-off slot offers nothing";
    // Anywhere but the target goes back, even where the square fits.
    game->DragSlotTo(2, 1, -1);
    EXPECT_FALSE(tutorialSlot.IsPut);
    // The drag that went back still counts as the first pickup, so the hint is gone.
    EXPECT_FALSE(game->scene().Find("TutorialImage"));
    game->DragSlotTo(2, 4, -5);
    ASSERT_TRUE(tutorialSlot.IsPut);
    // The square completes two lines of eight cells at once: 2 x 8 = 16.
    EXPECT_EQ(Calculation::TotalDestroyedBlock, 16) << "two lines";
    for (const zel::ObjRef& m : manager().Level1Blink) EXPECT_FALSE(m->activeSelf());
    // The win and its result panel come some time after the drop, so the test lets four seconds
    // pass.
    game->RunSeconds(4.0f);
    EXPECT_TRUE(gm().LevelWon());
    EXPECT_TRUE(gm().ResultPanel->activeSelf());
    // Winning level 1 stores 2 and winning level 2 stores 3.
    EXPECT_EQ(zel::PlayerPrefs::GetInt("Level"), level + 1);
  }
}
