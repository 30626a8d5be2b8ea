// Picking up, dragging with snapped previews, sending back and dropping, through pointer events.
#include "board/drag_fixed.h"
#include "game_fixture.h"

using zeltest::GameTest;
using zellory::Calculation;

namespace {

// Moves pieces from the slots to the board with simulated pointer events, then checks the slots,
// the previews and the shared lists in Calculation. Most tests put known pieces in the three
// slots, hold or drag one over a board position, and run the clock on before looking, because a
// release takes effect only after a delay. Columns run from 1 to 8 and rows from -1 to -8. The
// Rotation tests at the end turn pieces, first as part of a fill and then by armed taps.
int Order(const zel::ObjRef& o) { return o->GetComponent<zel::SpriteRenderer>()->sortingOrder; }

}  // namespace

class Drag : public GameTest {};

TEST_F(Drag, PickupLaysThePieceOutAtItsAnchorsAboveTheSlotWithHiddenPreviews) {
  StartWith("Block_4t", "Block_1", "Block_2h");
  zellory::BlockDrag& s = slot(1);
  // Read before the press, because the pickup itself raises the sorting order by one.
  const int before = Order(s.currentBlock[0]);
  game->PressAt(s.transform().position());
  ASSERT_TRUE(s.dragging());
  EXPECT_EQ(zellory::GameManager::BlockDrag.get(), &s);
  const auto& anchors = zellory::DragFixed::dragFixed->blockPos();
  ASSERT_EQ(anchors.size(), s.currentBlock.size());
  // Laid out at the anchors, then moved as one so the piece's middle is under the pointer.
  const float shift = s.currentBlock[0]->transform().position().x - anchors[0]->transform().position().x;
  for (size_t i = 0; i < s.currentBlock.size(); ++i) {
    zel::GameObject* cell = s.currentBlock[i].get();
    const zel::Vec3 at = cell->transform().position(), anchor = anchors[i]->transform().position();
    // The shift was measured on cell 0 and must fit every other cell too, so the piece keeps its
    // shape; the height gets no shift at all.
    EXPECT_NEAR(at.x, anchor.x + shift, 1e-4);
    EXPECT_NEAR(at.y, anchor.y, 1e-4);
    EXPECT_GT(at.y, s.transform().position().y + 1) << "lifted above the finger";
    EXPECT_EQ(cell->transform().localScale.x, 0.8f);
    EXPECT_EQ(Order(s.currentBlock[i]), before + 1);
    auto* b = cell->GetComponent<zellory::Block>();
    ASSERT_TRUE(b->DublicateObject);
    auto* look = b->DublicateObject->GetComponent<zel::SpriteRenderer>();
    EXPECT_EQ(look->color, (zel::Color{1, 1, 1, 0.6f}));
    // The cell went up to before + 1, which puts its preview back at before, directly beneath the
    // cell it belongs to.
    EXPECT_EQ(look->sortingOrder, Order(s.currentBlock[i]) - 1);
    EXPECT_EQ(b->DublicateObject->GetComponent<zel::Animator>(), nullptr);
  }
  EXPECT_TRUE(ShownPreviews(1).empty()) << "below the board the piece fits nowhere";
}

// Board bounds through a single cell held at a position: the preview shows exactly inside.
TEST_F(Drag, PreviewShowsInsideTheBoardAndHidesOutside) {
  // The first four cases are the corners of the board; the last four lie one column or one row
  // beyond an edge, such as column 9 or row 0.
  struct Case {
    int x, y;
    bool shown;
  } cases[] = {{1, -1, true}, {8, -1, true}, {1, -8, true}, {8, -8, true},
               {0, -1, false}, {9, -1, false}, {1, 0, false}, {1, -9, false}};
  StartWith("Block_1", "Block_2h", "Block_3h");
  for (const Case& c : cases) {
    SCOPED_TRACE("cell at (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")");
    game->HoldSlotAt(1, c.x, c.y);
    const auto shown = ShownPreviews(1);
    if (c.shown) {
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0], (zel::Vec2{static_cast<float>(c.x), static_cast<float>(c.y)}));
      // The two lists are compared as vectors, so isReservedTemp must hold the previewed cells in
      // the same order, and it must be empty whenever nothing is shown.
      EXPECT_EQ(Calculation::isReservedTemp, shown);
    } else {
      EXPECT_TRUE(shown.empty());
      EXPECT_TRUE(Calculation::isReservedTemp.empty());
    }
    // Off the board again, so the release sends the piece back.
    game->MoveHeldTo(4, -12);
    game->Release();
    // The same piece serves every case, so half a second is left for the delayed release and for
    // the slot's press lock to run out before the next hold.
    game->RunSeconds(0.5f);
  }
  EXPECT_TRUE(Calculation::isReserved.empty());
}

TEST_F(Drag, PreviewSnapsToTheNearestCell) {
  StartWith("Block_1", "Block_2h", "Block_3h");
  game->HoldSlotAt(1, 4, -5);
  // Both axes stop just short of halfway: 4.49 rounds to 4 and -4.51 rounds to -5, so the preview
  // stays where it was.
  game->MoveHeldBy(0.49f, 0.49f);  // the cell stands at (4.49, -4.51)
  EXPECT_EQ(ShownPreviews(1), (std::vector<zel::Vec2>{{4, -5}}));
  game->MoveHeldBy(0.03f, 0);  // 4.52 is nearer to 5
  EXPECT_EQ(ShownPreviews(1), (std::vector<zel::Vec2>{{5, -5}}));
}

TEST_F(Drag, AnyCellOnTheNinthColumnHidesEveryPreviewAndTheReleaseSendsThePieceBack) {
  StartWith("Block_2h", "Block_1", "Block_3h");
  zellory::BlockDrag& s = slot(1);
  std::vector<zel::Vec3> inSlot;
  for (const zel::ObjRef& c : s.currentBlock) inSlot.push_back(c->transform().position());
  game->HoldSlotAt(1, 7, -3);
  EXPECT_EQ(ShownPreviews(1).size(), 2u);
  // The first cell is on column 8, still on the board, yet its preview goes as well: a piece is
  // previewed whole or not at all.
  game->MoveHeldTo(8, -3);  // the second cell is on column 9
  EXPECT_TRUE(ShownPreviews(1).empty());
  game->Release();
  game->RunSeconds(0.5f);
  EXPECT_TRUE(Calculation::isReserved.empty());
  EXPECT_FALSE(s.IsPut);
  for (size_t i = 0; i < s.currentBlock.size(); ++i) {
    EXPECT_EQ(s.currentBlock[i]->transform().position(), inSlot[i]);
    // Cells have scale 0.4 in the slot and 0.8 while held or lying on the board, so 0.4 shows that
    // the piece really went back.
    EXPECT_EQ(s.currentBlock[i]->transform().localScale.x, 0.4f);
  }
}

TEST_F(Drag, AnOccupiedCellHidesThePreviewsUntilThePieceMovesOnToFreeCells) {
  StartWith("Block_2h", "Block_1", "Block_3h");
  // The first string is row -1 and the first character column 1, so this mark is the cell (4, -3).
  // A bar of two held at (3, -3) covers columns 3 and 4 and runs into it.
  Board({"........", "........", "...#...."});
  game->HoldSlotAt(1, 3, -3);
  EXPECT_TRUE(ShownPreviews(1).empty());
  game->MoveHeldTo(5, -3);
  EXPECT_EQ(ShownPreviews(1), (std::vector<zel::Vec2>{{5, -3}, {6, -3}}));
  // The bar now stands at (5.3, -3.2), which still rounds to (5, -3), with its second cell on (6,
  // -3).
  game->MoveHeldBy(0.3f, -0.2f);  // still nearest to the same cells
  EXPECT_EQ(ShownPreviews(1), (std::vector<zel::Vec2>{{5, -3}, {6, -3}}));
}

// The last drag step before the release may carry the piece from a blocked place to a free one
// in one go; every preview then shows, and the drop takes the whole piece.
TEST_F(Drag, AQuickLastMoveOntoFreeCellsStillDropsTheWholePiece) {
  StartWith("Block_4sq", "Block_1", "Block_3h");
  // The taken cell is (4, -4), the lower right cell of a square held at (3, -3). Moved to (5, -3),
  // the square covers columns 5 and 6 of rows -3 and -4, which are free.
  Board({"........", "........", "........", "...#...."});
  game->HoldSlotAt(1, 3, -3);
  EXPECT_TRUE(ShownPreviews(1).empty());
  game->MoveHeldTo(5, -3, 1);  // one frame of movement, then the release
  game->Release();
  game->RunSeconds(0.5f);
  EXPECT_EQ(Calculation::isReserved.size(), 5u) << "the blocking cell and the four of the square";
}

TEST_F(Drag, PressingASlotBeforeItsFirstFillCountsNothing) {
  game->ClickObject("PlayButton");
  game->RunSeconds(0.5f);  // the slots fill 1 s after play
  ASSERT_TRUE(slot(1).currentBlock.empty());
  game->PressAt(slot(1).transform().position());
  game->Release();
  game->RunSeconds(0.3f);
  EXPECT_EQ(Calculation::Moves, 0);
  EXPECT_FALSE(slot(1).IsPut);
  // By now at least 1.3 s have passed since play was pressed, so the fill is due; the early press
  // must not have stopped it.
  game->RunSeconds(0.5f);
  EXPECT_FALSE(slot(1).currentBlock.empty());
}

TEST_F(Drag, ADropOfNCellsAddsNEntriesNMovesAndNPoints) {
  StartWith("Block_4t", "Block_1", "Block_3h");
  zellory::BlockDrag& s = slot(1);
  // Takes out the sounds made so far, so that those checked at the end come from this drop.
  game->engine().TakeSounds();
  game->DragSlotTo(1, 2, -2);
  ASSERT_EQ(Calculation::isReserved.size(), 4u);
  ASSERT_EQ(Calculation::isReservedBlock.size(), 4u);
  // The count goes up by cells and not by pieces: one drop of four cells counts as four.
  EXPECT_EQ(Calculation::NumOfMoves, 4);
  EXPECT_EQ(Calculation::score, 4);
  EXPECT_TRUE(s.IsPut);
  EXPECT_TRUE(s.isBlockPut());
  // The piece has three cells in row -2, columns 2 to 4, and one below the middle in row -3,
  // column 3.
  EXPECT_EQ(game->BoardPicture()[1], ".###....");
  EXPECT_EQ(game->BoardPicture()[2], "..#.....");
  for (size_t i = 0; i < 4; ++i) {
    zel::GameObject* cell = Calculation::isReservedBlock[i].get();
    ASSERT_NE(cell, nullptr);
    // The two lists run in parallel: entry i of isReserved is the board position of entry i of
    // isReservedBlock. Code that adds to or removes from one must do the same to the other.
    EXPECT_EQ(zellory::Snap(cell->transform().localPosition), Calculation::isReserved[i]);
    EXPECT_EQ(cell->GetComponent<zel::SpriteRenderer>()->sortingOrder, -3);
    EXPECT_EQ(cell->transform().localScale.x, 0.8f);
  }
  const auto sounds = game->engine().TakeSounds();
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "Swap"), sounds.end());
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "Put"), sounds.end());
}

// A release is handled 0.1 s after the pointer comes up; a second piece dragged onto the same cells
// and released inside that time must not land on the first one.
TEST_F(Drag, ASecondPieceReleasedOntoCellsWhoseDropIsStillPendingGoesBack) {
  StartWith("Block_2h", "Block_2h", "Block_3h");
  game->HoldSlotAt(1, 3, -4, 1);
  game->Release();
  game->HoldSlotAt(2, 3, -4, 1);
  ASSERT_EQ(ShownPreviews(2).size(), 2u) << "the first drop is not recorded yet";
  // This guards the test itself. If the moves took so long that the first drop was already
  // handled, the second piece would simply be blocked and the overlap would go untested.
  ASSERT_TRUE(slot(1).IsInvoking("OnMouseUpThan")) << "both releases must be pending together";
  // The second piece had its previews showing at this point, so they cannot decide the drop; the
  // cells have to be checked again when the delayed release is handled.
  game->Release();
  game->RunSeconds(0.5f);
  EXPECT_TRUE(slot(1).IsPut);
  EXPECT_FALSE(slot(2).IsPut);
  EXPECT_FALSE(slot(2).isBlockPut());
  EXPECT_EQ(Calculation::isReserved, (std::vector<zel::Vec2>{{3, -4}, {4, -4}}));
  EXPECT_EQ(Calculation::isReservedBlock.size(), 2u);
  EXPECT_EQ(Calculation::NumOfMoves, 2);
  EXPECT_EQ(game->BoardPicture()[3], "..##....");
  for (const zel::ObjRef& c : slot(2).currentBlock) EXPECT_EQ(c->transform().localScale.x, 0.4f) << "back in its slot";
  // The slot is free again and its piece still drops elsewhere.
  game->DragSlotTo(2, 3, -5);
  EXPECT_TRUE(slot(2).IsPut);
  EXPECT_EQ(Calculation::isReserved.size(), 4u);
}

TEST_F(Drag, ASecondPressWithinThePressLockIsIgnored) {
  StartWith("Block_1", "Block_2h", "Block_3h");
  zellory::BlockDrag& s = slot(1);
  game->PressAt(s.transform().position());
  game->Release();
  // The time is chosen to fall between the two limits: the release is over, but the slot still
  // counts as pressed.
  game->RunSeconds(0.25f);  // release handled at 0.1 s, lock ends at 0.3 s
  EXPECT_TRUE(s.isPointerDown());
  game->PressAt(s.transform().position());
  EXPECT_FALSE(s.dragging());
  game->Release();
  game->RunSeconds(0.4f);
  EXPECT_FALSE(s.isPointerDown());
  game->PressAt(s.transform().position());
  EXPECT_TRUE(s.dragging());
}

TEST_F(Drag, ADroppedSlotIgnoresPressesUntilItIsRefilled) {
  StartWith("Block_1", "Block_2h", "Block_3h");
  game->DragSlotTo(1, 1, -1);
  ASSERT_TRUE(slot(1).IsPut);
  game->PressAt(slot(1).transform().position());
  EXPECT_FALSE(slot(1).dragging());
  game->Release();
}

TEST_F(Drag, WhilePausedPressDragAndReleaseChangeNothing) {
  StartWith("Block_1", "Block_2h", "Block_3h");
  zellory::BlockDrag& s = slot(1);
  const zel::Vec3 before = s.currentBlock[0]->transform().position();
  Calculation::paused = true;
  game->PressAt(s.transform().position());
  game->MoveTo(game->BoardToWorld(4, -4));
  game->Release();
  game->RunSeconds(0.5f);
  EXPECT_FALSE(s.dragging());
  // A press during the pause must not take the press lock either, or the slot would be left
  // blocked.
  EXPECT_FALSE(s.isPointerDown());
  EXPECT_EQ(s.currentBlock[0]->transform().position(), before);
  EXPECT_TRUE(Calculation::isReserved.empty());
}

TEST_F(Drag, AnOverlayOpenedDuringADragSendsThePieceBackAtTheReleaseAndFreesTheSlot) {
  StartWith("Block_1", "Block_2h", "Block_3h");
  zellory::BlockDrag& s = slot(1);
  game->HoldSlotAt(1, 4, -4);
  // Here the pause begins after the pickup, unlike in the test above, so the release still has to
  // be handled: it ends the drag and returns the piece although the cell (4, -4) is free.
  Calculation::paused = true;
  game->Release();
  game->RunSeconds(0.5f);
  EXPECT_FALSE(s.dragging());
  EXPECT_TRUE(Calculation::isReserved.empty());
  EXPECT_EQ(s.currentBlock[0]->transform().localScale.x, 0.4f);
  Calculation::paused = false;
  // A second drag that succeeds shows that the refused release left the slot neither locked nor
  // marked as put.
  game->DragSlotTo(1, 4, -4);
  EXPECT_EQ(Calculation::isReserved, (std::vector<zel::Vec2>{{4, -4}}));
}

TEST_F(Drag, TutorialLevelsDropOnlyWithTheMarkedCellOnItsTarget) {
  game->StartGame();
  game->FillSlot(1, 1, 0);  // the tutorial piece: cell 0 is tagged "Level 1"
  Calculation::CurrentLevel = "1";
  game->DragSlotTo(1, 2, -2);  // fits, but the marked cell lands on (2, -2)
  EXPECT_TRUE(Calculation::isReserved.empty());
  EXPECT_FALSE(slot(1).IsPut);
  // Gives the press lock of the refused drag time to end, as the next press would otherwise be
  // ignored.
  game->RunSeconds(0.3f);
  game->DragSlotTo(1, 4, -5);
  EXPECT_TRUE(slot(1).IsPut);
  // Cells are recorded in the order of the piece, so the front entry is cell 0, the marked one,
  // and (4, -5) is its target on level 1.
  EXPECT_EQ(Calculation::isReserved.front(), (zel::Vec2{4, -5}));
}

class Rotation : public GameTest {};

TEST_F(Rotation, AFillWithRotationIndexThreeTurnsThreeTimesCheckingAfterEachTurn) {
  game->StartGame();
  // A checkerboard leaves no room for a bar of three, so every check greys and logs.
  Board({"#.#.#.#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#"});
  // Empties the log first, so that the count below covers the fill alone.
  game->TakeLog();
  game->FillSlot(1, "Block_3h", 3);
  EXPECT_EQ(slot(1).BlockParent->transform().rotation(), 270.0f);
  EXPECT_EQ(CountLog("Not Available"), 4) << "three turns and the check after the fill";
  // The slot's BlockParent stands at 270 degrees, three turns of 90, while the cells read 0. The
  // angle turned is kept in zRote instead.
  for (const zel::ObjRef& c : slot(1).currentBlock) {
    EXPECT_EQ(c->transform().rotation(), 0.0f) << "cells stand upright";
    EXPECT_EQ(c->GetComponent<zellory::Block>()->zRote, 270.0f);
  }
}

TEST_F(Rotation, ArmedTapsTurnThePieceAndFourTurnsBringItBack) {
  StartWith("Block_4l", "Block_1", "Block_3h");
  zellory::BlockDrag& s = slot(1);
  std::vector<zel::Vec3> start;
  for (const zel::ObjRef& c : s.currentBlock) start.push_back(c->transform().position());
  for (int turn = 1; turn <= 4; ++turn) {
    // Each tap uses up the armed state, so it has to be set again for every turn. The expected
    // angles are 90, 180, 270 and then 360 % 360 = 0.
    Calculation::RotON = true;
    game->PressAt(s.transform().position());
    EXPECT_FALSE(s.dragging()) << "an armed press picks nothing up";
    game->Release();
    game->RunSeconds(0.2f);
    EXPECT_FALSE(Calculation::RotON);
    EXPECT_EQ(s.BlockParent->transform().rotation(), static_cast<float>((90 * turn) % 360));
  }
  for (size_t i = 0; i < start.size(); ++i) {
    const zel::Vec3 p = s.currentBlock[i]->transform().position();
    // Compared with a small tolerance, since four turns can leave rounding errors in the
    // positions.
    EXPECT_NEAR(p.x, start[i].x, 1e-4);
    EXPECT_NEAR(p.y, start[i].y, 1e-4);
  }
  EXPECT_EQ(s.rot, 0) << "the turns of the power-up leave the rotation index";
  EXPECT_TRUE(Calculation::isReserved.empty());
}

TEST_F(Rotation, AnArmedTapOnADroppedSlotChangesNothingAndStaysArmed) {
  StartWith("Block_1", "Block_2h", "Block_3h");
  game->DragSlotTo(1, 1, -1);
  Calculation::RotON = true;
  game->PressAt(slot(1).transform().position());
  game->Release();
  game->RunSeconds(0.3f);
  // The tap must not use up the power-up when there is no piece to turn, so the player can still
  // spend it on another slot.
  EXPECT_TRUE(Calculation::RotON);
  EXPECT_FALSE(slot(1).RotParticles->activeSelf()) << "a slot without its piece shows no highlight";
  EXPECT_TRUE(slot(2).RotParticles->activeSelf());
}
