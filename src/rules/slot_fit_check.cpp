// A slot's own fit check: its invisible copies walk every placement of the piece's extent; a
// piece that fits nowhere turns grey, and when every piece still held fits nowhere the end of the
// game is scheduled.
#include <string>

#include "board/block.h"
#include "board/block_drag.h"
#include "board/calculation.h"
#include "board/game_manager.h"
#include "board/path.h"
#include "board/shape_scan.h"
#include "engine/engine.h"
#include "engine/object.h"

namespace zellory {

void BlockDrag::CheckPathAvilable() {
  checkPending_ = false;
  GameManager* gm = GameManager::Instance.get();
  std::vector<zel::GameObject*> copies;
  for (const zel::ObjRef& c : BlockPathChecker)
    if (c) copies.push_back(c.get());
  const PiecePath* path = copies.empty() ? nullptr : copies.front()->GetComponent<PiecePath>();
  const BlockType type = path ? path->BlockType : BlockType::Block_2v;
  const ShapeScan scan = ScanExtentsFor(type, rot);
  const std::vector<zel::ObjRef>* list = gm ? gm->LayoutList(type, rot) : nullptr;
  const bool fits = LayOutAndWalk(copies, list, scan, static_cast<int>(currentBlock.size()));
  if (fits) {
    for (const zel::ObjRef& c : currentBlock) {
      zel::GameObject* cell = c.get();
      if (!cell) continue;
      if (Block* b = cell->GetComponent<Block>()) ShowSprite(cell, b->sprite);
      NotAvailable = false;
    }
    return;
  }
  zel::Debug::Log("Not Available");
  zel::Debug::Log(std::to_string(rot));
  for (const zel::ObjRef& c : currentBlock) ShowSprite(c.get(), gm ? gm->NotAvailable : nullptr);
  NotAvailable = true;
  // A slot whose check is still to come in this pass may fit again: only fresh verdicts count.
  int blocked = 0;
  for (BlockDrag* s : zel::FindObjectsOfType<BlockDrag>())
    if (s->NotAvailable && !s->IsPut && !s->checkPending_) ++blocked;
  if (gm && blocked == 3 - Calculation::Moves && !gm->IsInvoking("OnGameOver")) gm->Invoke("OnGameOver", 0.5f);
}

void BlockDrag::CheckHeldSlots() {
  std::vector<BlockDrag*> held;
  for (BlockDrag* s : zel::FindObjectsOfType<BlockDrag>())
    if (!s->IsPut) held.push_back(s);
  MarkCheckPending(held);
  for (BlockDrag* s : held) s->CheckPathAvilable();
}

}  // namespace zellory
