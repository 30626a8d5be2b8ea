// The level builder in the real game scene: first-start values from either writer, the placement
// search, thinning, the stop of the build, and level cells taking and giving back their places.
#include <algorithm>
#include <set>

#include "board/game_fixture.h"
#include "engine/engine.h"
#include "engine/prefs.h"
#include "levels/level_block.h"
#include "levels/level_choice.h"
#include "levels/level_creater.h"
#include "levels/level_manager.h"
#include "platform/headless/headless_platform.h"
#include "shell/run_state.h"

using zeltest::GameTest;
using zellory::Calculation;
using zellory::LevelCreater;

namespace {

// Reads the instance without a null check, so it may be called only while a scene with a builder
// is loaded.
LevelCreater& builder() { return *LevelCreater::Instance.get(); }

// A scene holding only what the cases name: the builder, the slot set-up, or both.
struct Writers {
  bool builder, manager;
};

// The manager is created before the builder, the order that the cases with both writers rely on.
void BuildWriters(zel::Scene& scene, Writers w) {
  if (w.manager) scene.CreateObject("Level_Manager")->AddComponent<zellory::Level_Manager>();
  if (w.builder) scene.CreateObject("LevelCreater")->AddComponent<LevelCreater>();
}

}  // namespace

TEST(FirstStart, EitherWriterStoresTheFirstValuesAndTheFirstToRunDecidesTheLevel) {
  struct Case {
    Writers writers;
    int storedLevel;  // 0: a fresh install
    int levelAfter;
    const char* currentLevel;
  };
  const Case cases[] = {
      {{true, false}, 0, 1, "1"},   // the builder alone starts at 1
      {{false, true}, 0, 5, ""},    // the slot set-up alone starts at 5 and sets no current level
      {{true, true}, 0, 5, "5"},    // both: the set-up runs at creation, before the builder's start
      {{true, true}, 7, 7, "7"},    // a stored level is kept, nothing is written
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("stored " + std::to_string(c.storedLevel) + " builder " + std::to_string(c.writers.builder) +
                 " manager " + std::to_string(c.writers.manager));
    // The current level and its neighbours are static, so without this reset one case would start
    // with the values the case before it left.
    zellory::ResetRunState();
    zel::HeadlessPlatform platform;
    zel::Engine engine(platform, zel::EngineOptions{});
    // For 0 the key is not written at all, which is what makes the start count as a fresh install.
    if (c.storedLevel) engine.prefs().SetInt("Level", c.storedLevel);
    engine.RegisterScene(0, [&](zel::Scene& s) { BuildWriters(s, c.writers); });
    engine.LoadScene(0);
    // One frame is needed for the builder's start to run; the slot set-up has done its part by
    // then.
    engine.Frame();
    EXPECT_EQ(engine.prefs().GetInt("Level"), c.levelAfter);
    EXPECT_EQ(Calculation::CurrentLevel, c.currentLevel);
    const bool fresh = c.storedLevel == 0;
    // With a stored level of 7 these keys were never written, so they read as 0. That shows a
    // stored level holds back all the first values, not just the level.
    EXPECT_EQ(engine.prefs().GetInt("Rote"), fresh ? 4 : 0);
    EXPECT_EQ(engine.prefs().GetInt("Bomb"), fresh ? 4 : 0);
    EXPECT_EQ(engine.prefs().GetInt("Highscore"), fresh ? 100 : 0);
  }
}

// The first-start step writes the opening best of 100 but never lowers a better stored best.
TEST(FirstStart, KeepsABetterStoredBestScore) {
  // No stored best, one just below the opening best, one equal to it and one above: the results
  // are 100, 100, 100 and 278. No level is stored, so the first-start step does run each time, as
  // the level of 5 confirms.
  for (const int stored : {0, 99, 100, 278}) {
    SCOPED_TRACE("stored best " + std::to_string(stored));
    zellory::ResetRunState();
    zel::HeadlessPlatform platform;
    zel::Engine engine(platform, zel::EngineOptions{});
    if (stored) engine.prefs().SetInt("Highscore", stored);
    engine.RegisterScene(0, [&](zel::Scene& s) { BuildWriters(s, {true, true}); });
    engine.LoadScene(0);
    engine.Frame();
    EXPECT_EQ(engine.prefs().GetInt("Level"), 5);
    EXPECT_EQ(engine.prefs().GetInt("Highscore"), std::max(stored, 100));
  }
}

// Runs the builder's steps one at a time on a board the test lays out itself. Search feeds the
// builder a chosen template in place of a random one, and LastPlaced reads back where its cells
// ended up.
class Builder : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    game->StartGame();  // the level's own build is stopped and its board emptied
    game->RunFrames(1);
  }

  // Puts copies of a template's cells where the builder makes a piece, as its own step does,
  // and runs the placement search on them.
  void Search(const std::string& type) {
    // Both lists are emptied first, or the cells of an earlier search would be placed along with
    // the new ones.
    LevelCreater& lc = builder();
    lc.currentBlock.clear();
    lc.BlockPathChecker.clear();
    zel::GameObject* root = gm().CreateNewBlock(game->CatalogueIndexOf(type));
    // A failed assertion returns from this helper only; the calling test runs on and then fails
    // its own checks on the records.
    ASSERT_NE(root, nullptr);
    lc.BlockList = root;
    lc.BlockParent = root;
    // The two lists run in parallel: entry k of each stems from the same child. The originals stay
    // under the piece's root, while the copies hang under the board's parent.
    for (const auto& c : root->children()) {
      lc.currentBlock.emplace_back(c.get());
      lc.BlockPathChecker.emplace_back(zel::Instantiate(c.get(), gm().BlockParent.get()));
    }
    lc.AutoFilled();
  }

  // Gives the board positions of the newest record's cells. The record list must not be empty, so
  // callers check its size first.
  std::vector<zel::Vec2> LastPlaced() {
    std::vector<zel::Vec2> out;
    for (const zel::ObjRef& c : builder().autoBlocks.back().BlockCreated) out.push_back(zellory::Snap(c->transform().localPosition));
    return out;
  }
};

TEST_F(Builder, TheSearchGoesDownAColumnBeforeItMovesRight) {
  struct Case {
    const char* type;
    std::vector<std::string> board;
    std::vector<zel::Vec2> placed;
  };
  // Text row 0 is y = -1 and character 0 is x = 1. So the first board fills x = 1 in all eight
  // rows, and the second has a single cell at (2, -1).
  std::vector<std::string> columnOneFull(8, "#.......");
  std::vector<std::string> onlyTwoOne = zeltest::EmptyRows();
  onlyTwoOne[0] = ".#......";
  const Case cases[] = {
      {"Block_1", zeltest::EmptyRows(), {{1, -1}}},
      {"Block_1", columnOneFull, {{2, -1}}},
      // (1, -1)-(2, -1) is blocked; the scan tries (1, -2) before (3, -1).
      {"Block_2h", onlyTwoOne, {{1, -2}, {2, -2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // The board and the records are cleared and a frame is run, so that nothing of the case before
    // blocks a place or adds to the count of one record checked below.
    game->ClearBoard();
    builder().autoBlocks.clear();
    game->RunFrames(1);
    Board(c.board);
    Search(c.type);
    ASSERT_EQ(builder().autoBlocks.size(), 1u);
    EXPECT_EQ(LastPlaced(), c.placed);
    for (const zel::ObjRef& cell : builder().autoBlocks.back().BlockCreated) {
      EXPECT_EQ(cell->name, "AutoBlock");
      EXPECT_NE(cell->GetComponent<zellory::LevelBlock>(), nullptr);
    }
  }
}

TEST_F(Builder, APieceThatFitsInNoRotationLeavesNoCellsAndNoRecord) {
  // On a checkerboard each two-by-two square covers two taken cells, and turning a square does not
  // change its shape, so no rotation can help.
  Board({"#.#.#.#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#"});
  const size_t before = Calculation::isReserved.size();
  Search("Block_4sq");
  EXPECT_TRUE(builder().autoBlocks.empty());
  // References are kept because they read as null once their object is destroyed, which a raw
  // pointer would not show.
  std::vector<zel::ObjRef> copies = builder().BlockPathChecker;
  game->RunFrames(2);
  for (const zel::ObjRef& c : copies) EXPECT_EQ(c.get(), nullptr) << "the copies are gone";
  EXPECT_EQ(CountOnBoard("AutoBlock"), 0);
  EXPECT_EQ(Calculation::isReserved.size(), before);
}

TEST_F(Builder, ThinningTakesTwelveToSixteenPiecesAndStopsWhenNoneAreLeft) {
  struct Case {
    int placed, least, most;
  };
  // Taking 12 to 16 from 20 leaves 4 to 8, and from 17 leaves 1 to 5. With 12 or fewer the list
  // runs out first and must end empty.
  const Case cases[] = {{20, 4, 8}, {17, 1, 5}, {12, 0, 0}, {3, 0, 0}, {0, 0, 0}};
  for (const Case& c : cases) {
    // The number taken is random, so several seeds are tried; one seed would test a single draw.
    for (uint64_t seed = 1; seed <= 8; ++seed) {
      SCOPED_TRACE("placed " + std::to_string(c.placed) + " seed " + std::to_string(seed));
      game->engine().random().Seed(seed);
      // The records hold no cells, since only their number matters here.
      builder().autoBlocks.assign(static_cast<size_t>(c.placed), zellory::AutoBlock{});
      builder().Thin();
      EXPECT_GE(static_cast<int>(builder().autoBlocks.size()), c.least);
      EXPECT_LE(static_cast<int>(builder().autoBlocks.size()), c.most);
    }
  }
}

TEST_F(Builder, TheBuildStopsAfterItsStepsWhereverTheCountStarted) {
  struct Case {
    int start, steps, expectedCalls;
  };
  // A start at or past the step count stops after the first step instead of building for ever.
  const Case cases[] = {{0, 4, 4}, {0, 1, 1}, {5, 3, 1}, {2, 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("start " + std::to_string(c.start) + " steps " + std::to_string(c.steps));
    game->ClearBoard();
    LevelCreater& lc = builder();
    // The count and the limit are set by hand, then the step is started by its name with no delay,
    // so the first call does not wait for a period.
    lc.i = c.start;
    lc.NumberOfBlock = c.steps;
    lc.InvokeRepeating("_CreateNewBlock", 0, LevelCreater::kBuildPeriod);
    game->RunSeconds(1.0f);
    EXPECT_FALSE(lc.IsInvoking("_CreateNewBlock"));
    // Each call adds one to the count, so its growth gives the number of calls. Starting at 5 with
    // a limit of 3, one call brings it to 6 and the repeat ends.
    EXPECT_EQ(lc.i, c.start + c.expectedCalls);
  }
}

TEST_F(Builder, LevelCellsTakeFreePlacesHideOnTakenOnesAndGiveBackOnlyTheirOwn) {
  // A dropped cell stands on (3, -3); two level cells come for it, one for (4, -4).
  zel::GameObject* dropped = game->PlaceCell(3, -3);
  auto levelCell = [&](float x, float y, const char* name) {
    zel::GameObject* c = game->PlaceCell(1, -8);  // made like a cell, then taken off the record
    Calculation::ReleaseAt(Calculation::IndexOfReservedBlock(c));
    c->name = name;
    // The offset leaves the cell between places, for example at (3.3, -3.2) for (3, -3), so that
    // the snapping has something to do.
    c->transform().localPosition = {x + 0.3f, y - 0.2f, 0};
    c->AddComponent<zellory::LevelBlock>();
    return c;
  };
  zel::GameObject* onTaken = levelCell(3, -3, "AutoBlock");
  zel::GameObject* onFree = levelCell(4, -4, "AutoBlock");
  zel::GameObject* unnamed = levelCell(5, -5, "BlockPath");
  // The level cells try to take their places during this frame; up to here none of the three is on
  // the record.
  game->RunFrames(1);
  EXPECT_FALSE(onTaken->activeSelf()) << "its place was taken: it hides, unregistered";
  // A negative index means the cell is not on the record.
  EXPECT_LT(Calculation::IndexOfReservedBlock(onTaken), 0);
  EXPECT_EQ(Calculation::IndexOfReserved({4, -4}), Calculation::IndexOfReservedBlock(onFree));
  EXPECT_EQ(onFree->transform().localPosition.x, 4) << "snapped";
  EXPECT_EQ(onFree->transform().localPosition.z, -4) << "depth follows the row";

  zel::Destroy(onTaken);
  game->RunFrames(1);
  EXPECT_EQ(Calculation::IndexOfReserved({3, -3}), Calculation::IndexOfReservedBlock(dropped))
      << "the hidden cell took nothing away";
  zel::Destroy(onFree);
  zel::Destroy(unnamed);
  game->RunFrames(1);
  EXPECT_FALSE(Calculation::IsReserved({4, -4}));
  EXPECT_TRUE(Calculation::IsReserved({5, -5})) << "a cell not named AutoBlock frees nothing";
  // The two lists are parallel, places in one and their cells in the other, so they must keep the
  // same length. A cell that is gone reads as null and is skipped below, as happens for (5, -5).
  ASSERT_EQ(Calculation::isReserved.size(), Calculation::isReservedBlock.size());
  for (size_t k = 0; k < Calculation::isReserved.size(); ++k)
    if (zel::GameObject* c = Calculation::isReservedBlock[k].get()) {
      EXPECT_EQ(zellory::Snap(c->transform().localPosition), Calculation::isReserved[k]);
    }
}

TEST_F(Builder, AFinishedLevelBoardIsScatteredAndRecordedOnce) {
  // Several seeds, because the board that is built depends on the random numbers.
  for (uint64_t seed : {3u, 8u, 21u}) {
    SCOPED_TRACE(seed);
    zellory::GameDriver::Options o;
    o.seed = seed;
    game = std::make_unique<zellory::GameDriver>(o);
    game->StartLevel();
    game->RunSeconds(0.5f);
    EXPECT_LE(builder().autoBlocks.size(), 8u);
    size_t standing = 0;
    // Cells that hid on a taken place may remain as children of the board, so only active ones are
    // counted.
    for (const auto& c : gm().BlockParent->children()) standing += c->name == "AutoBlock" && c->activeSelf() && !c->destroyed();
    EXPECT_EQ(standing, Calculation::isReserved.size()) << "every standing level cell is recorded, and only they";
    std::set<std::pair<float, float>> seen;
    // Inserting a place a second time returns false, so a place recorded twice fails here.
    for (const zel::Vec2& p : Calculation::isReserved) EXPECT_TRUE(seen.insert({p.x, p.y}).second);
    size_t slotCopies = 0;
    // The slots keep copies of the same name on the board for their own pieces. The total must
    // equal theirs; a larger one would mean the builder left some behind.
    for (int k = 1; k <= 3; ++k) slotCopies += slot(k).BlockPathChecker.size();
    EXPECT_EQ(static_cast<size_t>(CountOnBoard("BlockPath")), slotCopies) << "no search copy of the builder is left";
  }
}
