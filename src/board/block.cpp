/*
 * Runs the translucent previews that show where a dragged piece would land. Pickup calls Duplicate
 * once per cell to make its preview; every drag step then moves all the cells first and calls
 * DuplicateMovement on each one. That call tests the whole piece against the board, so the
 * previews appear or vanish together. Accepted positions go into the shared list
 * Calculation::isReservedTemp, which the drag step empties beforehand.
 */
#include "board/block.h"

#include "board/block_drag.h"
#include "board/calculation.h"
#include "board/game_manager.h"
#include "engine/animation.h"
#include "engine/engine.h"
#include "engine/object.h"

namespace zellory {

void ShowSprite(zel::GameObject* o, const zel::SpriteRef& s) {
  if (!o) return;
  if (auto* sr = o->GetComponent<zel::SpriteRenderer>()) sr->sprite = s;
}

// Null stands for a missing object, a missing renderer or an empty sprite alike.
zel::SpriteRef ShownSprite(const zel::GameObject* o) {
  if (!o) return nullptr;
  auto* sr = o->GetComponent<zel::SpriteRenderer>();
  return sr ? sr->sprite : nullptr;
}

zel::Vec2 Block::BoardPosition() const { return Snap(transform().localPosition); }

// Pickup turns the cells to zRote before it copies and rounds them, then FixedRot sets them
// upright again. It does so for the whole piece on each pass, hence the test for a turn already
// made.
void Block::ActualRot() {
  if (transform().rotation() != zRote) transform().SetRotation(zRote);
}

void Block::FixedRot() {
  if (transform().rotation() != 0) transform().SetRotation(0);
}

void Block::Duplicate() {
  zel::GameObject* cell = gameObject();
  // A preview left from an earlier pickup of this piece is no longer shown or read.
  if (zel::GameObject* old = DublicateObject.get()) {
    // The list of recoloured cells lives on the preview, so their sprites must be put back before
    // it is destroyed.
    if (Block* ob = old->GetComponent<Block>()) ob->RestoreHighlight();
    zel::Destroy(old);
  }
  zel::GameObject* copy = zel::Instantiate(cell, cell->parent());
  DublicateObject = copy;
  auto* own = cell->GetComponent<zel::SpriteRenderer>();
  if (auto* sr = copy->GetComponent<zel::SpriteRenderer>()) {
    sr->color = {1, 1, 1, 0.6f};
    // Pickup has already raised the cell by one, so a cell lifted from order 0 to 1 gets a preview
    // at 0, just beneath it.
    if (own) sr->sortingOrder = own->sortingOrder - 1;
  }
  if (Block* b = copy->GetComponent<Block>()) b->sprite = own ? own->sprite : nullptr;
  if (copy->transform().childCount() > 0) {
    zel::GameObject* first = copy->transform().GetChild(0)->gameObject();
    if (auto* sr = first->GetComponent<zel::SpriteRenderer>(); sr && own) sr->sortingOrder = own->sortingOrder - 1;
  }
  copy->RemoveComponent<zel::Animator>();
}

namespace {

// A dragged cell's board position. The piece snaps as one, by the rounding of its first cell:
// cells left on exact half positions would otherwise round apart (ties go to even, so 1.5 and 2.5
// both give 2) and two cells of one piece could land on one position.
zel::Vec2 SnapWithPiece(const BlockDrag& slot, const zel::GameObject* cell) {
  const zel::GameObject* first = nullptr;
  for (const zel::ObjRef& g : slot.currentBlock)
    if ((first = g.get())) break;
  const zel::Vec3 at = cell->transform().localPosition;
  if (!first || first == cell) return Snap(at);
  const zel::Vec3 ref = first->transform().localPosition;
  const zel::Vec2 refSnapped = Snap(ref);
  // Keeps the cell's offset from the first cell: with x at 1.5 and 2.5, the first snaps to 2 and
  // the other to 2.5 - 1.5 + 2 = 3.
  return Snap(zel::Vec3{at.x - ref.x + refSnapped.x, at.y - ref.y + refSnapped.y, at.z});
}

}  // namespace

void Block::DuplicateMovement() {
  zel::GameObject* preview = DublicateObject.get();
  BlockDrag* slot = DragBlock.get();
  if (!preview || !slot) return;
  Block* pb = preview->GetComponent<Block>();
  for (const zel::ObjRef& g : slot->currentBlock) {
    zel::GameObject* cell = g.get();
    if (!cell) continue;
    const zel::Vec2 p = SnapWithPiece(*slot, cell);
    // One bad cell rejects the whole piece, and the previews of all its cells are hidden.
    if (Calculation::IsReserved(p) || !IsOnBoard(p)) {
      if (pb) pb->CheckDestroyForColor();
      if (BlockDrag* dragged = GameManager::BlockDrag.get()) {
        for (const zel::ObjRef& c : dragged->currentBlock) {
          Block* cb = c ? c->GetComponent<Block>() : nullptr;
          if (cb && cb->DublicateObject) cb->DublicateObject->SetActive(false);
        }
      }
      return;
    }
  }
  // An earlier rejected step may have hidden it, and the release reads this active state to choose
  // between dropping and sending back.
  preview->SetActive(true);
  const zel::Vec2 old = Snap(preview->transform().localPosition);
  for (auto it = Calculation::isReservedTemp.begin(); it != Calculation::isReservedTemp.end(); ++it) {
    if (*it == old) {
      Calculation::isReservedTemp.erase(it);
      break;
    }
  }
  const zel::Vec2 here = SnapWithPiece(*slot, gameObject());
  zel::Vec3& lp = preview->transform().localPosition;
  lp.x = here.x;
  lp.y = here.y;
  Calculation::isReservedTemp.push_back(here);
  if (pb) pb->CheckDestroyForColor();
}

void Block::OnDestroy() {
  // A cell's preview goes with it.
  if (zel::GameObject* p = DublicateObject.get()) zel::Destroy(p);
}

}  // namespace zellory
