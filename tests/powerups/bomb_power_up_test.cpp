// The bomb power-up: what a blast removes (the occupied cells under its 3 x 3 area, on the board
// only, countdown bombs included), what it costs (one bomb per hitting blast, nothing for a miss),
// what it leaves alone (score, moves, the bombs' counts), and the slots it frees.
#include <algorithm>

#include "powerups/bomb_drag.h"
#include "powerups/power_up_fixture.h"
#include "rules/bomb.h"
#include "rules/countdown_bombs.h"

using zellory::Calculation;

namespace {

// Matches the whole name, so "Bomb" does not match a longer sound name that contains it.
bool Has(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

}  // namespace

// Adds board pictures with countdown bombs to the fixture: Lay sets the cells first and then puts
// a bomb at each digit.
class BombPowerUp : public zeltest::PowerUpTest {
 protected:
  // '#' a cell, a digit a countdown bomb with that count.
  void Lay(const std::vector<std::string>& rows) {
    Board(rows);
    // Column c and row r count from 0 while the board counts from 1 with y going down, so the '5'
    // at r = 3, c = 3 becomes a bomb with count 5 at (4, -4).
    for (size_t r = 0; r < rows.size(); ++r)
      for (size_t c = 0; c < rows[r].size(); ++c)
        if (rows[r][c] >= '0' && rows[r][c] <= '9')
          zellory::PlaceCountdownBomb(static_cast<int>(c) + 1, -static_cast<int>(r) - 1, rows[r][c] - '0');
    // The bombs get their first frame here, so the drag that follows meets a settled board.
    game->RunFrames(1);
  }
};

// The area reaches one cell each way from the release point. Let go at (3, -3) it spans columns 2
// to 4 and rows 2 to 4, which hold three cells. At (1, -1) only columns 1 and 2 of rows 1 and 2
// are on the board, so four cells go while column 4 and row 3 stay.
TEST_F(BombPowerUp, BlastsTheOccupiedCellsUnderItsAreaAndCostsOneBombPerHit) {
  struct Case {
    const char* what;
    std::vector<std::string> board;
    float x, y;  // where the bomb is let go
    std::vector<std::string> after;
  } cases[] = {
      {"three cells of nine, the rest stays",
       {"........", "..##....", "...#....", "........", ".......#", "........", "........", "#......."}, 3, -3,
       {"........", "........", "........", "........", ".......#", "........", "........", "#......."}},
      {"half off the board: only the cells on it count",
       {"##.#....", "##......", "#.......", "........", "........", "........", "........", "........"}, 1, -1,
       {"...#....", "........", "#.......", "........", "........", "........", "........", "........"}},
      {"over a countdown bomb",
       {"........", "........", "........", "...5#...", "........", "........", "........", "........"}, 4, -4,
       {"........", "........", "........", "........", "........", "........", "........", "........"}},
      {"over empty cells: nothing, and free", {"#.......", "........", "........", "........", "........", "........", "........", "........"}, 5, -5,
       {"#.......", "........", "........", "........", "........", "........", "........", "........"}},
      {"beside the board: nothing", {"........", "........", "........", "#.......", "........", "........", "........", "........"}, -3, -4,
       {"........", "........", "........", "#.......", "........", "........", "........", "........"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The vibration and effect counts below are absolute, so each case needs a driver of its own.
    game = std::make_unique<zellory::GameDriver>();
    // The count is stored before play starts, as the fixture expects.
    Stored("Bomb", 3);
    StartWith("Block_1", "Block_1", "Block_1");
    Lay(c.board);
    // Whether a case is a hit follows from the pictures: a board expected to stay as it was is a
    // miss. A new case therefore needs no flag, but its two pictures must differ if it is meant to
    // cost a bomb.
    std::vector<std::string> before = game->BoardPicture();
    const bool hit = before != c.after;
    const int score = Calculation::score, moves = Calculation::Moves;
    // Empties the list of sounds so far, so a "Bomb" found later comes from this blast.
    game->engine().TakeSounds();
    // The drag reports true for a miss as well; the result says nothing about whether cells were
    // hit.
    ASSERT_TRUE(game->DragBombTo(c.x, c.y));
    EXPECT_EQ(game->BoardPicture(), c.after);
    // Positions and cells are parallel lists, so a blast has to shorten both by the same number.
    EXPECT_EQ(Calculation::isReserved.size(), Calculation::isReservedBlock.size());
    EXPECT_EQ(Stored("Bomb"), hit ? 2 : 3);
    EXPECT_EQ(game->engine().vibrations(), hit ? 1 : 0);
    EXPECT_EQ(Has(game->engine().TakeSounds(), "Bomb"), hit);
    EXPECT_EQ(CountRoots("BoomEffect"), hit ? 1 : 0);
    EXPECT_EQ(Calculation::score, score);  // a blast scores nothing
    EXPECT_EQ(Calculation::Moves, moves);  // and is not a drop
    EXPECT_EQ(CountOnBoard("PowerUpBomb") + CountOnBoard("BlastArea"), 0);  // all cleaned up
  }
}

// The blasted bomb stands at 1, so the next drop would have brought it to zero. The other one, out
// of reach at (8, -8), shows that this drop really counts.
TEST_F(BombPowerUp, ABlastedCountdownBombNeverGoesOffAndTheOthersKeepTheirCount) {
  Stored("Bomb", 1);
  StartWith("Block_1", "Block_1", "Block_1");
  // Holds a reference that turns false once the object is destroyed, so it can be tested after the
  // blast.
  zel::ObjRef blasted(zellory::PlaceCountdownBomb(2, -2, 1)->gameObject());
  zellory::Bomb* other = zellory::PlaceCountdownBomb(8, -8, 3);
  game->RunFrames(1);
  ASSERT_TRUE(game->DragBombTo(2, -2));
  EXPECT_EQ(other->Moves, 3);
  EXPECT_EQ(gm().BombList.size(), 1u);
  EXPECT_FALSE(blasted);  // gone with the blast's frame
  // The blast itself plays "Bomb"; without emptying the list here, the check after the drop would
  // find that sound.
  game->engine().TakeSounds();
  game->DragSlotTo(1, 5, -1);
  // Well beyond the 0.4 s between a bomb's zero and its explosion, so a late one would be caught.
  game->RunSeconds(2);
  EXPECT_FALSE(Has(game->engine().TakeSounds(), "Bomb"));
  EXPECT_FALSE(gm().IsInvoking("OnGameOver"));
  EXPECT_EQ(other->Moves, 2);
}

// Goes through the whole gesture over an occupied cell, so a blast that started in spite of the
// zero count would show on the board.
TEST_F(BombPowerUp, WithNoBombsLeftTheButtonDoesNothing) {
  Stored("Bomb", 0);
  StartWith("Block_1", "Block_1", "Block_1");
  game->PlaceCell(4, -4);
  zel::GameObject* button = game->scene().Find("BombButton");
  ASSERT_NE(button, nullptr);
  game->PressAt(button->transform().position());
  // The press must not even create a bomb to drag.
  EXPECT_EQ(button->GetComponent<zellory::BombDrag>()->Bomb.get(), nullptr);
  game->MoveTo(game->BoardToWorld(4, -4));
  game->Release();
  game->RunSeconds(0.5f);
  EXPECT_TRUE(Calculation::IsReserved({4, -4}));
  EXPECT_EQ(CountOnBoard("PowerUpBomb"), 0);
  EXPECT_EQ(Stored("Bomb"), 0);
}

TEST_F(BombPowerUp, TheCountLabelFollowsTheStoredCount) {
  Stored("Bomb", 4);
  StartWith("Block_1", "Block_1", "Block_1");
  zel::Text* label = game->scene().Find("BombCount")->GetComponent<zel::Text>();
  EXPECT_EQ(label->text, "4");
  // The blast needs a cell to hit, because a miss costs nothing and the label would stay at 4.
  game->PlaceCell(4, -4);
  game->DragBombTo(4, -4);
  EXPECT_EQ(label->text, "3");
}

TEST_F(BombPowerUp, AGreyedSlotTurnsNormalWhenTheBlastMakesRoom) {
  Stored("Bomb", 1);
  game->StartGame();
  // Columns 3 and 6 full: no 3 x 3 room anywhere.
  std::vector<std::string> rows(8, "..#..#..");
  Board(rows);
  game->FillSlot(1, "Block_9sq", 0);
  game->FillSlot(2, "Block_1", 0);
  game->FillSlot(3, "Block_1", 0);
  ASSERT_TRUE(slot(1).NotAvailable);
  // The area spans columns 2 to 4, of which only column 3 is filled. Clearing it joins the
  // two-wide gaps on either side into columns 1 to 5, enough for the 3 x 3 piece in rows 1 to 3.
  ASSERT_TRUE(game->DragBombTo(3, -2));  // frees column 3, rows 1 to 3
  EXPECT_FALSE(slot(1).NotAvailable);
  EXPECT_FALSE(gm().IsInvoking("OnGameOver"));
}

// Each button is checked against the other's panel too, which catches two buttons wired the wrong
// way round.
TEST_F(BombPowerUp, ThePlusButtonsOpenTheirOfferPanels) {
  struct Case {
    const char* button;
    const char* opens;
    const char* staysShut;
  } cases[] = {{"BombPlusButton", "BombPanel", "RotatePanel"}, {"RotatePlusButton", "RotatePanel", "BombPanel"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // A new scene leaves the panel opened by the previous case behind; otherwise it would fail the
    // staysShut check.
    game = std::make_unique<zellory::GameDriver>();
    StartWith("Block_1", "Block_1", "Block_1");
    TapWorld(c.button);
    EXPECT_NE(game->scene().Find(c.opens), nullptr);
    EXPECT_EQ(game->scene().Find(c.staysShut), nullptr);
    EXPECT_TRUE(Calculation::paused);  // an offer is an overlay: the board waits
  }
}
