// The fit test that decides whether a template, in a rotation index, may be offered: its markers
// walk the board column by column from the left, each column from the top, and stop at the first
// free placement.
#include "board/path.h"
#include "game_fixture.h"

using zeltest::GameTest;
using zellory::Calculation;

namespace {

// Reads the markers left by the last checkPath call in their list order, so a comparison also
// checks which cell each marker stands for.
std::vector<zel::Vec2> MarkerPositions(zellory::GameManager& gm) {
  std::vector<zel::Vec2> out;
  for (const zel::ObjRef& m : gm.AvibalityPathChecker) out.push_back(zellory::Snap(m->transform().localPosition));
  return out;
}

const std::vector<std::string> kFull(8, "########");

}  // namespace

class FitTest : public GameTest {
 protected:
  // The rotation reaches checkPath only through the slot, so it has to be written before the call.
  // The template comes from the type name, not from the piece slot 1 holds.
  bool Check(const std::string& type, int rot) {
    slot(1).rot = rot;
    return gm().checkPath(game->CatalogueIndexOf(type), &slot(1));
  }
};

TEST_F(FitTest, OnAnEmptyBoardEveryTemplateFitsAtItsFirstPlacement) {
  game->StartGame();
  for (int i = 0; i < static_cast<int>(gm().Block.size()); ++i) {
    zellory::BlockType type;
    ASSERT_TRUE(gm().TemplateType(i, &type));
    for (int rot = 0; rot < 4; ++rot) {
      slot(1).rot = rot;
      EXPECT_TRUE(gm().checkPath(i, &slot(1))) << i << " rot " << rot;
      // The first placement is the unshifted one, so on an empty board the markers must equal the
      // layout's own positions, cell by cell in the same order.
      std::vector<zel::Vec2> layout;
      for (const zel::ObjRef& e : *gm().LayoutList(type, rot)) layout.push_back(e->transform().localPosition.xy());
      EXPECT_EQ(MarkerPositions(gm()), layout);
      for (const zel::ObjRef& m : gm().AvibalityPathChecker) {
        EXPECT_EQ(m->name, "BlockPathAvibality");
        EXPECT_EQ(m->GetComponent<zel::SpriteRenderer>(), nullptr);
        EXPECT_EQ(m->GetComponent<zellory::Block>(), nullptr);
        EXPECT_EQ(m->parent(), gm().BlockParent.get());
        EXPECT_EQ(m->transform().localScale, (zel::Vec3{0.8f, 0.8f, 0.8f}));
      }
    }
  }
}

TEST_F(FitTest, TheWalkStopsAtTheFirstFreePlacement) {
  // In a picture, row r and column c stand for the place (c + 1, -(r + 1)). In the fourth case the
  // free cells are (3, -1) and (2, -5); the walk finishes column 2 before it looks at column 3, so
  // (2, -5) wins although (3, -1) is higher up.
  struct Case {
    const char* what;
    std::vector<std::string> board;
    const char* type;
    int rot;
    bool fits;
    std::vector<zel::Vec2> markers;  // where the walk stopped, when it fits
  } cases[] = {
      {"only the bottom-right cell free: found at the very last placement",
       {"########", "########", "########", "########", "########", "########", "########", "#######."},
       "Block_1", 0, true, {{8, -8}}},
      {"only the bottom-right cell free: a bar of two does not fit",
       {"########", "########", "########", "########", "########", "########", "########", "#######."},
       "Block_2h", 0, false, {}},
      {"only the bottom-right 3x3 free: the square of nine fits at its last placement",
       {"########", "########", "########", "########", "########", "#####...", "#####...", "#####..."},
       "Block_9sq", 0, true, {{6, -6}, {7, -6}, {8, -6}, {6, -7}, {7, -7}, {8, -7}, {6, -8}, {7, -8}, {8, -8}}},
      {"a column is walked top to bottom before the next column",
       {"##.#####", "########", "########", "########", "#.######", "########", "########", "########"},
       "Block_1", 0, true, {{2, -5}}},
      {"only a vertical gap: the bar fits turned but not in its own rotation",
       {"########", "########", "###.####", "###.####", "########", "########", "########", "########"},
       "Block_2h", 0, false, {}},
      {"only a vertical gap: turned a quarter turn it fits",
       {"########", "########", "###.####", "###.####", "########", "########", "########", "########"},
       "Block_2h", 1, true, {{4, -4}, {4, -3}}},  // turned, cell 1 is the top one
  };
  game->StartGame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cells are destroyed while isReservedBlock still refers to them, and both records are
    // then emptied by hand, so the next picture is laid on a bare board and no case inherits the
    // one before.
    for (const zel::ObjRef& cell : Calculation::isReservedBlock) zel::Destroy(cell.get());
    Calculation::isReserved.clear();
    Calculation::isReservedBlock.clear();
    Board(c.board);
    EXPECT_EQ(Check(c.type, c.rot), c.fits);
    if (c.fits) {
      EXPECT_EQ(MarkerPositions(gm()), c.markers);
    }
    game->RunFrames(1);
  }
}

TEST_F(FitTest, AFailureLogsEveryLaterRotationTriedButAnswersForItsOwn) {
  game->StartGame();
  // With one free cell a bar of two fits in none of its rotations, so the log runs through all
  // four tries. The vertical gap case above shows the other half: the answer for rotation 0 stays
  // false even where rotation 1 would fit.
  Board({"########", "########", "########", "########", "########", "########", "########", "#######."});
  game->TakeLog();
  EXPECT_FALSE(Check("Block_2h", 0));
  const std::vector<std::string> expected = {"Not Available", "1", "Not Available", "2", "Not Available", "3",
                                             "Not Available", "4", "Not Available 4"};
  EXPECT_EQ(game->TakeLog(), expected);
}

TEST_F(FitTest, ThePreviewRecordDoesNotBlockAPlacement) {
  game->StartGame();
  // Fills all 64 places of the preview record and leaves isReserved alone; only the latter may
  // refuse a placement.
  for (int x = 1; x <= 8; ++x)
    for (int y = -1; y >= -8; --y) Calculation::isReservedTemp.push_back({static_cast<float>(x), static_cast<float>(y)});
  EXPECT_TRUE(Check("Block_9sq", 0));
}

TEST_F(FitTest, ATypeWithoutLayoutListsAlwaysFits) {
  game->StartGame();
  Board(kFull);
  // A spare template of a type that has no layout lists.
  zel::GameObject* odd = game->scene().Clone(gm().Block[game->CatalogueIndexOf("Block_1")].get(), gm().Block[0]->parent());
  odd->transform().GetChild(0)->gameObject()->GetComponent<zellory::PiecePath>()->BlockType = zellory::BlockType::Block_3v;
  gm().Block.emplace_back(odd);
  slot(1).rot = 2;
  // The clone was appended last, hence size - 1. A true on a full board comes from the absence of
  // layout lists: Block_1, checked below on the same board, is refused.
  EXPECT_TRUE(gm().checkPath(static_cast<int>(gm().Block.size()) - 1, &slot(1)));
  EXPECT_FALSE(Check("Block_1", 0));
}
