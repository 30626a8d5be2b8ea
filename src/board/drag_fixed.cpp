#include "board/drag_fixed.h"

#include "board/block_drag.h"
#include "board/game_manager.h"
#include "board/path.h"
#include "engine/object.h"

namespace zellory {

zel::Handle<DragFixed> DragFixed::dragFixed;

void DragFixed::Start() { dragFixed = this; }

void DragFixed::_OnMouseDown(BlockDrag* blockDrag) {
  BlockPos.clear();
  if (!blockDrag || blockDrag->currentBlock.empty() || !blockDrag->currentBlock[0]) return;
  const _Path* path = blockDrag->currentBlock[0]->GetComponent<_Path>();
  GameManager* gm = GameManager::Instance.get();
  const std::vector<zel::ObjRef>* list = nullptr;
  if (path && gm) {
    switch (path->BlockType) {
      case BlockType::Block_1:
      case BlockType::Block_4sq:
      case BlockType::Block_9sq:
        list = gm->LayoutList(path->BlockType, 0);
        break;
      case BlockType::Block_2h:
      case BlockType::Block_3h:
      case BlockType::Block_3l:
      case BlockType::Block_4l:
      case BlockType::Block_4t:
      case BlockType::Block_4l1:
      case BlockType::Block_5l:
        list = gm->LayoutList(path->BlockType, blockDrag->rot);
        break;
      default:
        break;
    }
  }
  SetupPos(list, blockDrag);
  for (size_t i = 0; i < blockDrag->currentBlock.size() && i < BlockPos.size(); ++i) {
    zel::GameObject* cell = blockDrag->currentBlock[i].get();
    zel::GameObject* anchor = BlockPos[i].get();
    if (cell && anchor) cell->transform().SetPosition(anchor->transform().position());
  }
}

void DragFixed::SetupPos(const std::vector<zel::ObjRef>* BlockPath, BlockDrag* blockDrag) {
  if (!BlockPath || !blockDrag) return;
  for (const zel::ObjRef& entry : *BlockPath) {
    if (!entry) continue;
    for (const zel::ObjRef& anchor : blockDrag->Path)
      if (anchor && anchor->name == entry->name) BlockPos.push_back(anchor);
  }
}

}  // namespace zellory
