// Full rows and columns: the test after a drop that marks their cells and starts the sweeps, the
// highlight of the lines a preview would complete, and registering a cell as occupied.
#include <string>

#include "board/block.h"
#include "board/block_drag.h"
#include "board/calculation.h"
#include "board/game_manager.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "rules/sweep.h"
#include "shared/object_stroller.h"
#include "shared/game_shared.h"

namespace zellory {

namespace {

// Position i (1..8) of the row (or column) through at.
zel::Vec2 LineCell(bool row, zel::Vec2 at, int i) {
  // Columns count downwards: with at = (5, -2), i = 3 gives (3, -2) for the row and (5, -3) for
  // the column.
  return row ? zel::Vec2{static_cast<float>(i), at.y} : zel::Vec2{at.x, static_cast<float>(-i)};
}

// With withPreview, previewed positions count as filled too: seven occupied cells and one
// previewed one make a full line, while a real drop needs all eight occupied.
bool LineFull(bool row, zel::Vec2 at, bool withPreview) {
  for (int i = 1; i <= 8; ++i) {
    const zel::Vec2 p = LineCell(row, at, i);
    if (!Calculation::IsReserved(p) && !(withPreview && Calculation::IsReservedTemp(p))) return false;
  }
  return true;
}

}  // namespace

// Both lines are tested before DestroyBlock marks anything, so clearing the row cannot affect the
// verdict on the column.
void Block::CheckDestroy() {
  const zel::Vec2 at = BoardPosition();
  DestroyBlock(LineFull(true, at, false), LineFull(false, at, false));
}

// x stands for the row and y for the column through this block. PutPos is recorded even when
// neither is full; the camera effect, sound and sweeps follow only for a full line.
void Block::DestroyBlock(bool x, bool y) {
  const zel::Vec3 world = transform().position();
  Calculation::PutPos = world.xy();
  if (!x && !y) return;
  if (GameManager* gm = GameManager::Instance.get()) gm->CameraEffect();
  PlaySound(Sound::destroy);
  const zel::Vec2 at = BoardPosition();
  BlockDrag* slot = DragBlock.get();
  ObjectStroller* registry = ObjectStroller::Instance.get();
  // Marking hides a cell and lists it in the slot's DestroyableObj; the place is not released at
  // this step. The search keeps entries unique, because the crossing cell of a full row and column
  // comes up twice, and another block of the same piece may have listed it already.
  auto mark = [&](zel::Vec2 p) {
    zel::GameObject* cell = Calculation::CellAt(p);
    if (!cell || !slot) return;
    for (const zel::ObjRef& m : slot->DestroyableObj)
      if (m.get() == cell) return;
    slot->DestroyableObj.emplace_back(cell);
    cell->SetActive(false);
  };
  const zel::SpriteRef shown = ShownSprite(gameObject());
  if (x) {
    PlaySweep(registry ? registry->BlastEffectHori.get() : nullptr, true, world, shown);
    for (int i = 1; i <= 8; ++i) mark(LineCell(true, at, i));
  }
  if (y) {
    PlaySweep(registry ? registry->BlastEffectVert.get() : nullptr, false, world, shown);
    for (int i = 1; i <= 8; ++i) mark(LineCell(false, at, i));
  }
}

// Puts back each block's own sprite, skipping cells that are gone and bombs. Clearing the list
// makes a second call harmless.
void Block::RestoreHighlight() {
  for (const zel::ObjRef& o : SpriteChangedOBJ) {
    zel::GameObject* cell = o.get();
    if (!cell || cell->name == "Bomb") continue;
    if (Block* b = cell->GetComponent<Block>()) ShowSprite(cell, b->sprite);
  }
  SpriteChangedOBJ.clear();
}

// The old highlight goes first, so lines completed only at the previous preview position do not
// stay coloured.
void Block::CheckDestroyForColor() {
  RestoreHighlight();
  const zel::Vec2 at = BoardPosition();
  if (LineFull(true, at, true)) DestroyBlockForColor(true);
  if (LineFull(false, at, true)) DestroyBlockForColor(false);
}

void Block::DestroyBlockForColor(bool x) {
  const zel::Vec2 at = BoardPosition();
  for (int i = 1; i <= 8; ++i) {
    const zel::Vec2 p = LineCell(x, at, i);
    if (Calculation::IsReservedTemp(p)) continue;
    zel::GameObject* cell = Calculation::CellAt(p);
    if (!cell) continue;
    // Bombs and lockers keep their look but are still listed below with the line.
    if (cell->name != "Bomb" && cell->name != "Block Locker") ShowSprite(cell, sprite);
    SpriteChangedOBJ.emplace_back(cell);
  }
}

// The place comes from the local position, so the block must be at its final spot under its parent
// before this call.
void Block::OnReserved() { Calculation::Reserve(transform().localPosition.xy(), gameObject()); }

}  // namespace zellory
