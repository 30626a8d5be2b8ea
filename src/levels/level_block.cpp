#include "levels/level_block.h"

#include "board/block.h"
#include "board/calculation.h"
#include "engine/object.h"
#include "engine/sprite.h"

namespace zellory {

void LevelBlock::Start() {
  zel::GameObject* cell = gameObject();
  // Thinned or cleared away before it ever stood on the board.
  if (cell->destroyPending()) return;
  zel::Vec3& lp = transform().localPosition;
  lp.x = zel::RoundHalfEven(lp.x);
  lp.y = zel::RoundHalfEven(lp.y);
  lp.z = lp.y;
  const zel::Vec2 at{lp.x, lp.y};
  if (Calculation::IsReserved(at)) {
    cell->SetActive(false);
    return;
  }
  Calculation::Reserve(at, cell);
  if (auto* sr = cell->GetComponent<zel::SpriteRenderer>()) sr->sortingOrder = kCellOrder;
  if (Block* b = cell->GetComponent<Block>()) b->sprite = ShownSprite(cell);
}

void LevelBlock::OnDestroy() {
  if (gameObject()->name != "AutoBlock") return;
  // The entry is looked up by the cell, not by its position: a cell that hid itself because its
  // place was taken has no entry, and must not take away the one of the cell standing there.
  const int index = Calculation::IndexOfReservedBlock(gameObject());
  if (index >= 0) Calculation::ReleaseAt(index);
}

}  // namespace zellory
