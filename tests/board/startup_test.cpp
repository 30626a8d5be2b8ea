// Every load of the game scene starts a game: per-game state reset, board emptied before any
// pre-placed cell registers, medals read back, the clock restarted; the start panel waits for
// play on the first load of a run and starts the slots by itself on later ones.
#include "board/loading_panel.h"
#include "board/timer.h"
#include "engine/prefs.h"
#include "game_fixture.h"
#include "scene/game_scene.h"
#include "shell/object_block.h"
#include "support/temp_dir.h"

using zeltest::GameTest;
using zellory::Calculation;

class StartUp : public GameTest {
 protected:
  // Loads scene 0 again within the same run: the scene's objects are built anew while the statics
  // of Calculation live on. Objects found before the call must be looked up again after it.
  void Reload() {
    game->engine().LoadScene(0);
  }
};

TEST_F(StartUp, ReviveKeepsTheScoreOnceAndTheNextLoadStartsFromZero) {
  Calculation::score = 120;
  // Sets a flag that the next load uses up: the score of 120 is kept once, the flag then reads
  // false, and the load after that clears the score.
  Calculation::Revive(true);
  Reload();
  EXPECT_EQ(Calculation::score, 120);
  EXPECT_FALSE(Calculation::Revive());
  Reload();
  EXPECT_EQ(Calculation::score, 0);
}

TEST_F(StartUp, PerGameCountersResetAtEveryLoad) {
  Calculation::NumOfMoves = 7;
  Calculation::NumOfStarReached = 2;
  Calculation::Moves = 2;
  Reload();
  EXPECT_EQ(Calculation::NumOfMoves, 0);
  EXPECT_EQ(Calculation::NumOfStarReached, 0);
  EXPECT_EQ(Calculation::Moves, 2) << "reset when the slots start, not at load";
}

TEST_F(StartUp, SavedMedalCountsAreReadBackAtTheNextStart) {
  zeltest::TempDir dir;
  zellory::GameDriver::Options o;
  o.dataDir = dir.path();
  game = std::make_unique<zellory::GameDriver>(o);
  // The key names mix upper and lower case and must match what the start reads. Three different
  // values make a swapped medal show up.
  zel::PlayerPrefs::SetInt("Gold_M", 3);
  zel::PlayerPrefs::SetInt("silver_M", 2);
  zel::PlayerPrefs::SetInt("Brown_M", 1);
  Calculation::Gold_M = 3;
  Calculation::silver_M = 2;
  Calculation::Brown_M = 1;
  game->RunFrames(1);
  game.reset();
  game = std::make_unique<zellory::GameDriver>(o);  // a new run of the app: statics start at 0
  EXPECT_EQ(Calculation::Gold_M, 3);
  EXPECT_EQ(Calculation::silver_M, 2);
  EXPECT_EQ(Calculation::Brown_M, 1);
}

TEST_F(StartUp, TheBoardIsEmptiedBeforeAPrePlacedCellRegistersItself) {
  game->StartGame();
  game->DragSlotTo(1, 1, -1);
  // Without an entry here the reload would have nothing to clear, and the test would prove
  // nothing.
  ASSERT_FALSE(Calculation::isReserved.empty());
  game->engine().RegisterScene(0, [](zel::Scene& s) {
    zellory::BuildGameScene(s);
    zel::GameObject* board = s.Find("BlockParent");
    zel::GameObject* cell = s.CreateObject("Block", board);
    cell->transform().localPosition = {3, -6, 0};
    cell->AddComponent<zellory::ObjectBlock>();
  });
  Reload();
  // Exactly one entry proves both halves: the dragged piece's cells are gone, and the new cell
  // registered after the clearing. Clearing later would leave the record empty.
  ASSERT_EQ(Calculation::isReserved, (std::vector<zel::Vec2>{{3, -6}}));
  ASSERT_EQ(Calculation::isReservedBlock.size(), 1u);
  EXPECT_EQ(Calculation::isReservedBlock[0]->transform().localPosition.xy(), (zel::Vec2{3, -6}));
}

TEST_F(StartUp, APrePlacedCellWhosePlaceIsTakenStaysHiddenAndOutOfTheRecord) {
  game->engine().RegisterScene(0, [](zel::Scene& s) {
    zellory::BuildGameScene(s);
    zel::GameObject* board = s.Find("BlockParent");
    for (const char* name : {"First", "Second"}) {
      zel::GameObject* cell = s.CreateObject(name, board);
      cell->transform().localPosition = {2, -7, 0};
      cell->AddComponent<zellory::ObjectBlock>();
    }
  });
  Reload();
  ASSERT_EQ(Calculation::isReserved, (std::vector<zel::Vec2>{{2, -7}}));
  ASSERT_EQ(Calculation::isReservedBlock.size(), 1u);
  EXPECT_EQ(Calculation::isReservedBlock[0]->name, "First");
  const zel::GameObject* second = nullptr;
  // The record does not lead to the second cell, so it is found by walking the scene's objects,
  // hidden ones included.
  game->scene().ForEach([&](zel::GameObject* o) {
    if (o->name == "Second") second = o;
  });
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(second->activeSelf());
}

TEST_F(StartUp, TheClockCountsFromItsOwnFirstFrame) {
  game->RunSeconds(1.0f);
  EXPECT_NEAR(zellory::Timer::time, 1.0f, 0.02f);
  zel::GameObject* late = game->scene().CreateObject("LateClock");
  // Made inactive before the component is added, so that this clock has no first frame until it is
  // switched on below.
  late->SetActive(false);
  late->AddComponent<zellory::Timer>();
  // Both clocks write the one static Timer::time, so the first must stop. The late one then has to
  // show 0.5 s; counted from its creation it would be 3.5 s. The 0.02 s allowance is a little over
  // one 1/60 s frame.
  game->scene().Find("Timer")->SetActive(false);
  game->RunSeconds(3.0f);
  late->SetActive(true);
  game->RunSeconds(0.5f);
  EXPECT_NEAR(zellory::Timer::time, 0.5f, 0.02f);
}

TEST_F(StartUp, TheFirstLoadWaitsForPlayAndLaterLoadsStartTheSlotsAfterTwoSeconds) {
  zel::GameObject* loading = game->scene().Find("Loading");
  ASSERT_NE(loading, nullptr);
  game->RunSeconds(2.9f);
  EXPECT_TRUE(loading->activeSelf());
  game->RunSeconds(0.2f);
  EXPECT_FALSE(loading->activeSelf()) << "the indicator goes after 3 s";
  game->RunSeconds(3.0f);
  EXPECT_TRUE(slot(1).currentBlock.empty()) << "nothing starts before play";
  EXPECT_FALSE(game->scene().Find("SlotTray"));
  game->StartGame();
  EXPECT_TRUE(game->scene().Find("SlotTray"));
  for (int k = 1; k <= 3; ++k) EXPECT_FALSE(slot(k).currentBlock.empty());
  EXPECT_FALSE(game->scene().Find("StartPanel")) << "play closes the panel";

  game->DragSlotTo(1, 1, -1);
  Calculation::TotalDestroyedBlock = 5;
  Reload();
  EXPECT_TRUE(zellory::loadingPanel::started);
  EXPECT_TRUE(game->scene().Find("StartPanel"));
  // Stops just past 2 s: the slots have started and the counters are reset, the 5 included, but
  // each slot fills only 1 s later, so slot 1 is still empty. The further 1 s below brings the
  // time to 3.05 s, past 2 + 1.
  game->RunSeconds(2.05f);
  EXPECT_FALSE(game->scene().Find("StartPanel")) << "a later load closes the panel by itself";
  EXPECT_EQ(Calculation::TotalDestroyedBlock, 0);
  EXPECT_EQ(Calculation::Moves, 0);
  EXPECT_TRUE(slot(1).currentBlock.empty());
  game->RunSeconds(1.0f);
  for (int k = 1; k <= 3; ++k) EXPECT_FALSE(slot(k).currentBlock.empty()) << "each slot fills 1 s after it starts";
}

TEST_F(StartUp, AFreshRunStartsFromTheInitialValues) {
  // Values unlike the initial ones, so that the checks below can tell a reset from statics that
  // were never touched.
  Calculation::RotON = true;
  Calculation::DragBlock_2Index = 3;
  Calculation::CurrentLevel = "7";
  zellory::GameDriver::Options unloaded;
  unloaded.load = false;  // the level start sets the level played
  game = std::make_unique<zellory::GameDriver>(unloaded);
  EXPECT_FALSE(Calculation::RotON);
  EXPECT_EQ(Calculation::DragBlock_2Index, 10);
  EXPECT_EQ(Calculation::CurrentLevel, "");
  EXPECT_FALSE(zellory::loadingPanel::started);
}
