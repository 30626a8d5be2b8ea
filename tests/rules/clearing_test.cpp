// Line clearing after a drop: the score of the cleared cells and the praise bonus, the sweeps,
// bursts, sound and vibration, the count-down of bombs, the refill after the third drop, and the
// highlight of the lines a preview would complete.
#include "board/game_fixture.h"
#include "engine/prefs.h"
#include "levels/level_manager.h"
#include "rules/bomb.h"
#include "rules/countdown_bombs.h"
#include "scene/art/art.h"

using zeltest::GameTest;
using zellory::Calculation;

namespace {

bool Has(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

// Takes row indexes from 0 at the top, so index 0 is the board's y = -1. Rows not named stay
// empty, a row named twice keeps the later text, and an index is not checked against the board's
// size.
std::vector<std::string> Rows(std::initializer_list<std::pair<int, const char*>> rows) {
  std::vector<std::string> out = zeltest::EmptyRows();
  for (auto [row, text] : rows) out[row] = text;
  return out;
}

}  // namespace

// Adds nothing to the fixture; it gives these tests their suite name.
class Clearing : public GameTest {};

// The score is the piece's cells plus the cleared cells plus the bonus. A cell where a row and a
// column cross counts once: two rows and two columns clear 16 + 16 - 4 = 28, and with the four
// cells of the square and the bonus of 30 the score is 62. The bonus follows the number of cleared
// cells, not of lines, and has an upper end: 29 cells earn 30, 34 earn none.
TEST_F(Clearing, ClearedCellsScoreOneEachAndLargeClearsEarnPraise) {
  struct Case {
    const char* what;
    std::vector<std::string> board;
    const char* piece;
    int rot, x, y;
    int cleared, bonus;
    const char* praise;  // sound and effect, or empty
  } cases[] = {
      {"no line", {}, "Block_1", 0, 4, -4, 0, 0, ""},
      {"one line", Rows({{0, ".#######"}}), "Block_1", 0, 1, -1, 8, 0, ""},
      {"a row and a column crossing in the piece",
       Rows({{0, ".#######"}, {1, "#......."}, {2, "#......."}, {3, "#......."}, {4, "#......."}, {5, "#......."},
             {6, "#......."}, {7, "#......."}}),
       "Block_1", 0, 1, -1, 15, 10, "Good"},
      {"two rows", Rows({{0, ".#######"}, {1, ".#######"}}), "Block_2h", 1, 1, -1, 16, 10, "Good"},
      {"three rows", Rows({{0, ".#######"}, {1, ".#######"}, {2, ".#######"}}), "Block_3h", 1, 1, -1, 24, 20, "Cool"},
      {"two rows and two columns",
       Rows({{0, "..######"}, {1, "..######"}, {2, "##......"}, {3, "##......"}, {4, "##......"}, {5, "##......"},
             {6, "##......"}, {7, "##......"}}),
       "Block_4sq", 0, 1, -1, 28, 30, "Excellent"},
      {"three rows and a column",
       Rows({{0, "...#####"}, {1, "...#####"}, {2, "...#####"}, {3, "#......."}, {4, "#......."}, {5, "#......."},
             {6, "#......."}, {7, "#......."}}),
       "Block_9sq", 0, 1, -1, 29, 30, "Excellent"},
      {"three rows and two columns: 34 cells, no praise at all",
       Rows({{0, "...#####"}, {1, "...#####"}, {2, "...#####"}, {3, "##......"}, {4, "##......"}, {5, "##......"},
             {6, "##......"}, {7, "##......"}}),
       "Block_9sq", 0, 1, -1, 34, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game = std::make_unique<zellory::GameDriver>();
    StartWith(c.piece, "Block_1", "Block_2h");
    // StartWith takes no rotation, so the slot is filled again with the one the case needs;
    // rotation 1 stands a lying bar upright.
    game->FillSlot(1, c.piece, c.rot);
    if (!c.board.empty()) Board(c.board);
    // Both counts are taken before the drop. For the single line they give 7 + 1 - 8 = 0 entries
    // left.
    const int before = static_cast<int>(Calculation::isReserved.size());
    const int cells = static_cast<int>(slot(1).currentBlock.size());
    game->engine().TakeSounds();
    game->DragSlotTo(1, c.x, c.y);
    EXPECT_EQ(Calculation::score, cells + c.cleared + c.bonus);
    EXPECT_EQ(static_cast<int>(Calculation::isReserved.size()), before + cells - c.cleared);
    EXPECT_EQ(Calculation::isReserved.size(), Calculation::isReservedBlock.size());
    EXPECT_EQ(Calculation::TotalDestroyedBlock, c.cleared);
    EXPECT_EQ(Calculation::Moves, 1);
    EXPECT_EQ(game->engine().vibrations(), c.cleared > 0 ? 1 : 0);
    // Taking the sounds empties the list, so they are kept here for the several searches below.
    const auto sounds = game->engine().TakeSounds();
    EXPECT_EQ(Has(sounds, "destroy"), c.cleared > 0);
    // All three are looked at in each case, so a wrong or additional praise fails too; an empty
    // praise matches none of them and demands silence.
    for (const char* p : {"Good", "Cool", "Excellent"}) {
      EXPECT_EQ(Has(sounds, p), std::string(p) == c.praise) << p;
      zel::GameObject* vfx = std::string(p) == "Good" ? gm().Good_VFX.get()
                             : std::string(p) == "Cool" ? gm().Cool_VFX.get()
                                                        : gm().Excellent_VFX.get();
      EXPECT_EQ(vfx->activeSelf(), std::string(p) == c.praise) << p;
    }
    EXPECT_EQ(CountOnBoard("Blast"), c.cleared) << "one burst per cleared cell";
    // Every remaining entry still pairs a position with the cell standing there.
    for (size_t i = 0; i < Calculation::isReserved.size(); ++i)
      EXPECT_EQ(zellory::Snap(Calculation::isReservedBlock[i]->transform().localPosition), Calculation::isReserved[i]);
  }
}

// No piece spans four rows, so four full rows come only from cells already standing there; the
// same full-line test and removal give them the top band of praise.
TEST_F(Clearing, FourFullRowsEarnTheExcellentBonus) {
  // Drives the marking and removal directly, without a drop: one cell per row is tied to slot 1
  // and asked to check its lines, and the slot then removes what was collected.
  StartWith("Block_1", "Block_2h", "Block_3h");
  Board({"########", "########", "########", "########"});
  zellory::BlockDrag& s = slot(1);
  for (int y = -1; y >= -4; --y) {
    zel::GameObject* cell = Calculation::isReservedBlock[Calculation::IndexOfReserved({1, static_cast<float>(y)})].get();
    // The marked cells are collected in the slot set here, whose list is read below.
    cell->GetComponent<zellory::Block>()->DragBlock = &s;
    cell->GetComponent<zellory::Block>()->CheckDestroy();
  }
  // Four rows of eight. The columns are only half full, so they add nothing.
  ASSERT_EQ(s.DestroyableObj.size(), 32u);
  s.BlockDestroy();
  // The bonus alone: on this path neither a dropped piece nor the 32 cells add points of their
  // own.
  EXPECT_EQ(Calculation::score, 30);
  EXPECT_TRUE(gm().Excellent_VFX->activeSelf());
  EXPECT_TRUE(Calculation::isReserved.empty());
}

TEST_F(Clearing, EachCellOfThePieceInTheFullRowStartsItsOwnSweepAndSound) {
  StartWith("Block_3h", "Block_1", "Block_2h");
  Board(Rows({{0, "...#####"}}));
  game->engine().TakeSounds();
  // Held and released by hand instead of through DragSlotTo, so the test can stop between the
  // marking and the burst.
  game->HoldSlotAt(1, 1, -1);
  game->Release();
  // The release is handled after 0.1 s and the cells burst 0.2 s later, so 0.15 s falls between
  // the two.
  game->RunSeconds(0.15f);  // the drop is handled; its cells are marked and hidden
  EXPECT_EQ(CountRoots("BlastEffectHori"), 3);
  EXPECT_EQ(CountRoots("BlastEffectVert"), 0);
  const auto sounds = game->engine().TakeSounds();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "destroy"), 3);
  EXPECT_EQ(game->scene().Find("Main Camera")->GetComponent<zel::Animator>()->currentState(), "camera");
  // Three cells of the piece found the same full row, yet each of its eight cells is listed once.
  EXPECT_EQ(slot(1).DestroyableObj.size(), 8u);
  for (const zel::ObjRef& c : slot(1).DestroyableObj) EXPECT_FALSE(c->activeSelf());
  EXPECT_EQ(Calculation::isReserved.size(), 8u) << "marked cells stay registered until they burst";
  // Now 0.35 s after the release, just past the burst at 0.3 s.
  game->RunSeconds(0.2f);
  EXPECT_TRUE(Calculation::isReserved.empty());
  EXPECT_EQ(CountOnBoard("Blast"), 8);
  game->RunSeconds(2.0f);
  EXPECT_EQ(CountRoots("BlastEffectHori"), 0) << "effects leave the scene once played";
  EXPECT_EQ(CountOnBoard("Blast"), 0);
}

// The piece is made yellow while the row keeps its own look, so the sweep's colour can be told to
// come from the dropped cell that completed the line.
TEST_F(Clearing, SweepsTakeTheColourOfTheClearedCell) {
  StartWith("Block_1", "Block_2h", "Block_3h");
  Board(Rows({{0, ".#######"}}));
  zel::GameObject* cell = slot(1).currentBlock[0].get();
  const zel::SpriteRef yellow = zellory::art::CellColour("Yellow");
  // The shown sprite and the one stored in Block are separate and have to be set together to
  // agree.
  zellory::ShowSprite(cell, yellow);
  cell->GetComponent<zellory::Block>()->sprite = yellow;
  game->HoldSlotAt(1, 1, -1);
  game->Release();
  game->RunSeconds(0.15f);
  zel::GameObject* sweep = nullptr;
  // A piece of one cell starts one horizontal sweep, so there is a single match to find.
  for (const auto& r : game->scene().roots())
    if (r->name == "BlastEffectHori") sweep = r.get();
  ASSERT_NE(sweep, nullptr);
  const zel::Color want{1, 0.92156863f, 0.015686275f, 1};
  zel::GameObject* streak = sweep->transform().GetChild(0)->gameObject();
  // The streak has a second renderer nested in its first child. Red and green are read from the
  // outer one and blue from the inner one, so both must have been tinted.
  EXPECT_EQ(streak->GetComponent<zel::SpriteRenderer>()->color.r, want.r);
  EXPECT_EQ(streak->GetComponent<zel::SpriteRenderer>()->color.g, want.g);
  EXPECT_EQ(streak->transform().GetChild(0)->gameObject()->GetComponent<zel::SpriteRenderer>()->color.b, want.b);
  // Only the height matters, since the sweep runs along the row.
  EXPECT_NEAR(sweep->transform().position().y, game->BoardToWorld(1, -1).y, 1e-4);
}

// The bomb sits in the far corner, away from the dropped cell, so its count goes from 5 to 4
// through the drop alone.
TEST_F(Clearing, ADropWithoutALineStillCountsTheMoveAndTheBombs) {
  StartWith("Block_1", "Block_2h", "Block_3h");
  zellory::Bomb* bomb = zellory::PlaceCountdownBomb(8, -8, 5);
  game->RunFrames(1);
  game->engine().TakeSounds();
  game->DragSlotTo(1, 4, -4);
  EXPECT_EQ(bomb->Moves, 4);
  EXPECT_EQ(Calculation::Moves, 1);
  EXPECT_EQ(game->engine().vibrations(), 0);
  EXPECT_EQ(CountRoots("BlastEffectHori") + CountRoots("BlastEffectVert"), 0);
  EXPECT_FALSE(Has(game->engine().TakeSounds(), "destroy"));
}

TEST_F(Clearing, WithVibrationSwitchedOffClearsDoNotVibrate) {
  // 1 means muted. It is stored before play starts.
  zel::PlayerPrefs::SetInt("VibrateMute", 1);
  StartWith("Block_1", "Block_2h", "Block_3h");
  Board(Rows({{0, ".#######"}}));
  game->DragSlotTo(1, 1, -1);
  // Shows that a line really was cleared; without it, zero vibrations would prove nothing.
  EXPECT_EQ(Calculation::TotalDestroyedBlock, 8);
  EXPECT_EQ(game->engine().vibrations(), 0);
}

// The test builds its own manager with one hint in each level's list and hands it to the slot. The
// level is 2, yet the hint of level 1 has to go as well.
TEST_F(Clearing, TheFirstClearOfATutorialLevelHidesTheHints) {
  StartWith("Block_1", "Block_2h", "Block_3h");
  zel::GameObject* hint1 = game->scene().CreateObject("Hint1");
  zel::GameObject* hint2 = game->scene().CreateObject("Hint2");
  auto* lm = game->scene().CreateObject("Level_Manager")->AddComponent<zellory::Level_Manager>();
  lm->Level1Blink = {zel::ObjRef(hint1)};
  lm->Level2Blink = {zel::ObjRef(hint2)};
  // The slot reaches the hints through this pointer, so it must be set before the drop.
  slot(1).Level_Manager = lm;
  Calculation::CurrentLevel = "2";
  Board(Rows({{0, ".#######"}}));
  game->DragSlotTo(1, 1, -1);
  EXPECT_FALSE(hint1->activeSelf());
  EXPECT_FALSE(hint2->activeSelf());
}

// The pieces go to rows 1, 3 and 5, where they neither overlap nor complete a line. Moves
// therefore counts 1, 2 and then returns to 0 with the refill.
TEST_F(Clearing, TheThirdDropRefillsEverySlot) {
  StartWith("Block_1", "Block_2h", "Block_3h");
  game->DragSlotTo(1, 1, -1);
  game->DragSlotTo(2, 1, -3);
  EXPECT_EQ(Calculation::Moves, 2);
  EXPECT_TRUE(slot(1).IsPut);
  game->DragSlotTo(3, 1, -5);
  EXPECT_EQ(Calculation::Moves, 0);
  for (int k = 1; k <= 3; ++k) {
    EXPECT_FALSE(slot(k).IsPut) << k;
    EXPECT_FALSE(slot(k).currentBlock.empty()) << k;
  }
  // The 1 + 2 + 3 dropped cells: refilling the slots registers nothing on the board.
  EXPECT_EQ(Calculation::isReserved.size(), 6u);
}

TEST_F(Clearing, APreviewThatWouldCompleteARowRecoloursItAndMovingAwayRestoresIt) {
  StartWith("Block_1", "Block_2h", "Block_3h");
  const zel::SpriteRef pink = zellory::art::CellColour("Pink"), sky = zellory::art::CellColour("Sky");
  Board(Rows({{0, ".#######"}}));
  // The cells get one known colour, both as shown and as stored in Block, so recolouring and
  // restoring can each be recognised.
  for (const zel::ObjRef& c : Calculation::isReservedBlock) {
    zellory::ShowSprite(c.get(), pink);
    c->GetComponent<zellory::Block>()->sprite = pink;
  }
  zel::GameObject* locker = Calculation::isReservedBlock[Calculation::IndexOfReserved({5, -1})].get();
  // This cell and the next are ordinary ones with only their names changed; the names alone must
  // keep them out of the highlight.
  locker->name = "Block Locker";
  zel::GameObject* bomb = Calculation::isReservedBlock[Calculation::IndexOfReserved({6, -1})].get();
  bomb->name = "Bomb";
  zel::GameObject* piece = slot(1).currentBlock[0].get();
  zellory::ShowSprite(piece, sky);
  piece->GetComponent<zellory::Block>()->sprite = sky;

  // The piece is held and not released, so this is a preview and the row stays on the board.
  game->HoldSlotAt(1, 1, -1);
  // Starts at column 2, because column 1 is the gap under the preview and has no registered cell.
  for (int x = 2; x <= 8; ++x) {
    zel::GameObject* c = Calculation::isReservedBlock[Calculation::IndexOfReserved({static_cast<float>(x), -1})].get();
    EXPECT_EQ(zellory::ShownSprite(c), (x == 5 || x == 6) ? pink : sky) << "column " << x;
  }
  // At row 3 the piece completes nothing, so the five recoloured cells must turn pink again and
  // the two skipped ones must still be pink.
  game->MoveHeldTo(1, -3);
  for (const zel::ObjRef& c : Calculation::isReservedBlock) EXPECT_EQ(zellory::ShownSprite(c.get()), pink);
}
