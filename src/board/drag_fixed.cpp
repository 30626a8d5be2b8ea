/*
 * Places the cells of a picked-up piece at its slot's anchors. LayOutPickup takes the layout list
 * for the piece's type and rotation from the GameManager, SetupPos turns its entries into anchors
 * by name, and the cells are then moved pairwise.
 */
#include "board/drag_fixed.h"

#include "board/block_drag.h"
#include "board/game_manager.h"
#include "board/path.h"
#include "engine/object.h"

namespace zellory {

zel::Handle<DragFixed> DragFixed::dragFixed;

void DragFixed::Start() { dragFixed = this; }

void DragFixed::LayOutPickup(BlockDrag* blockDrag) {
  BlockPos.clear();
  if (!blockDrag || blockDrag->currentBlock.empty() || !blockDrag->currentBlock[0]) return;
  const PiecePath* path = blockDrag->currentBlock[0]->GetComponent<PiecePath>();
  GameManager* gm = GameManager::Instance.get();
  // The one-list types give the same list for every rotation; types without lists give none.
  const std::vector<zel::ObjRef>* list = path && gm ? gm->LayoutList(path->BlockType, blockDrag->rot) : nullptr;
  SetupPos(list, blockDrag);
  // Stops at the shorter list, so without a layout list BlockPos is empty and the cells stay where
  // they are.
  for (size_t i = 0; i < blockDrag->currentBlock.size() && i < BlockPos.size(); ++i) {
    zel::GameObject* cell = blockDrag->currentBlock[i].get();
    zel::GameObject* anchor = BlockPos[i].get();
    if (cell && anchor) cell->transform().SetPosition(anchor->transform().position());
  }
}

void DragFixed::SetupPos(const std::vector<zel::ObjRef>* BlockPath, BlockDrag* blockDrag) {
  if (!BlockPath || !blockDrag) return;
  // The list is the outer loop because its order, not that of Path, decides which cell gets which
  // anchor.
  for (const zel::ObjRef& entry : *BlockPath) {
    if (!entry) continue;
    for (const zel::ObjRef& anchor : blockDrag->Path)
      if (anchor && anchor->name == entry->name) BlockPos.push_back(anchor);
  }
}

}  // namespace zellory
