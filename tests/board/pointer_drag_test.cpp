// The dragged piece and the pointer, for every piece template in every rotation: the lifted piece
// sits with its middle under the pointer from the moment it is picked up (no sideways jump, for
// pieces of odd width too), each preview stands on the board cell nearest its own dragged cell,
// and a piece dragged past the window's top stays in view.
#include <algorithm>

#include "board/drag_fixed.h"
#include "engine/camera.h"
#include "game_fixture.h"

using zeltest::GameTest;

namespace {

struct Extent {
  float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
};
Extent WorldExtent(const zellory::BlockDrag& s) {
  Extent e;
  for (const zel::ObjRef& c : s.currentBlock) {
    const zel::Vec3 p = c->transform().position();
    e.left = std::min(e.left, p.x);
    e.right = std::max(e.right, p.x);
    e.bottom = std::min(e.bottom, p.y);
    e.top = std::max(e.top, p.y);
  }
  return e;
}

}  // namespace

class PointerDrag : public GameTest {
 protected:
  // Moves the held piece so that its extent's top-left cell lands on board (x, y).
  void MoveHeldTopLeftTo(const zellory::BlockDrag& s, float x, float y) {
    float left = 1e9f, top = -1e9f;
    for (const zel::ObjRef& c : s.currentBlock) {
      left = std::min(left, c->transform().localPosition.x);
      top = std::max(top, c->transform().localPosition.y);
    }
    game->MoveHeldBy(x - left, y - top);
  }
};


TEST_F(PointerDrag, EveryShapeAndRotationSitsUnderThePointerAndItsPreviewUnderItsCells) {
  game->StartGame();
  const int templates = static_cast<int>(gm().Block.size());
  ASSERT_GT(templates, 0);
  // Off-centre presses and fractional moves: the preview must follow the cells, not the grid
  // the anchors stand on.
  const float pressOffsets[] = {0.0f, 0.35f, -0.4f};
  const zel::Vec2 moves[] = {{0.3f, -0.2f}, {-0.45f, 0.1f}, {0.49f, 0.49f}};
  for (int index = 0; index < templates; ++index) {
    for (int rot = 0; rot < 4; ++rot) {
      SCOPED_TRACE("template " + std::to_string(index) + " rot " + std::to_string(rot));
      const float press = pressOffsets[(index + rot) % 3];
      ASSERT_NE(game->FillSlot(2, index, rot), nullptr);
      zellory::BlockDrag& s = slot(2);
      const zel::Vec3 at = s.transform().position() + zel::Vec3{press, 0.2f, 0};
      game->PressAt(at);
      ASSERT_TRUE(s.dragging());
      const Extent e = WorldExtent(s);
      EXPECT_NEAR((e.left + e.right) / 2, at.x, 1e-3) << "the piece's middle is under the pointer";
      EXPECT_GT(e.bottom, at.y) << "lifted above the finger";
      // Over the board now, at fractional positions.
      MoveHeldTopLeftTo(s, 3, -3);
      for (const zel::Vec2& m : moves) {
        game->MoveHeldBy(m.x, m.y, 1);
        for (const zel::ObjRef& c : s.currentBlock) {
          zel::GameObject* preview = c->GetComponent<zellory::Block>()->DublicateObject.get();
          ASSERT_NE(preview, nullptr);
          ASSERT_TRUE(preview->activeSelf()) << "an empty board takes the piece anywhere on it";
          const zel::Vec3 cell = c->transform().localPosition, shown = preview->transform().localPosition;
          EXPECT_EQ(zellory::Snap(cell), zellory::Snap(shown));
          EXPECT_LE(std::fabs(cell.x - shown.x), 0.5f);
          EXPECT_LE(std::fabs(cell.y - shown.y), 0.5f);
        }
      }
      MoveHeldTopLeftTo(s, 4, -12);
      game->Release();
      game->RunSeconds(0.5f);
      ASSERT_FALSE(s.IsPut) << "sent back below the board";
    }
  }
}

TEST_F(PointerDrag, APieceDraggedPastTheTopOfTheWindowStaysInView) {
  StartWith("Block_1", "Block_4sq", "Block_3h");
  zellory::BlockDrag& s = slot(2);
  game->PressAt(s.transform().position());
  game->MoveTo(game->BoardToWorld(4, 6));  // far above the board and the window
  zel::Camera* cam = zel::Camera::main();
  const float viewTop = cam->gameObject()->transform().position().y + cam->orthographicSize;
  const Extent e = WorldExtent(s);
  EXPECT_LE(e.top + 0.5f, viewTop + 1e-3f);
  EXPECT_GT(e.top + 0.5f, viewTop - 0.6f) << "held right at the top edge";
  // Coming back down, the piece follows the pointer again.
  MoveHeldTopLeftTo(s, 3, -3);
  EXPECT_EQ(ShownPreviews(2).size(), 4u);
  game->Release();
  game->RunSeconds(0.5f);
  EXPECT_TRUE(s.IsPut);
}
