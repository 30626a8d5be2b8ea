// The fit test for choosing a piece: a throw-away clone of the template becomes a set of
// invisible markers that are laid out in the board's top-left corner and walked over the board.
#include "board/calculation.h"
#include "board/game_manager.h"
#include "board/block.h"
#include "board/block_drag.h"
#include "board/path.h"
#include "board/shape_scan.h"
#include "engine/animation.h"
#include "engine/engine.h"
#include "engine/object.h"

namespace zellory {

namespace {

std::vector<zel::Vec2> PositionsOf(const std::vector<zel::ObjRef>& list, size_t n) {
  std::vector<zel::Vec2> out;
  for (size_t i = 0; i < n && i < list.size(); ++i)
    if (list[i]) out.push_back(list[i]->transform().localPosition.xy());
  return out;
}

}  // namespace

void GameManager::DisposeMarkers() {
  for (const zel::ObjRef& m : AvibalityPathChecker)
    if (zel::GameObject* o = m.get()) zel::Destroy(o);
  AvibalityPathChecker.clear();
}

bool GameManager::checkPath(int index, zellory::BlockDrag* DragBlock) {
  zel::GameObject* clone = CreateNewBlock(index);
  if (!clone) return false;
  // The markers of the previous test are not read again.
  DisposeMarkers();
  std::vector<zel::GameObject*> cells;
  for (const auto& child : clone->children()) cells.push_back(child.get());
  for (zel::GameObject* m : cells) {
    m->name = "BlockPathAvibality";
    m->RemoveComponent<zellory::Block>();
    m->RemoveComponent<zel::Animator>();
    m->RemoveComponent<zel::SpriteRenderer>();
    if (m->transform().childCount() > 0) zel::Destroy(m->transform().GetChild(0)->gameObject());
    m->transform().SetParent(BlockParent.get());
    AvibalityPathChecker.emplace_back(m);
  }
  zel::Destroy(clone);  // the emptied root
  PiecePath* path = cells.empty() ? nullptr : cells.front()->GetComponent<PiecePath>();
  return Avilablity_check(path, DragBlock ? DragBlock->rot : 0);
}

bool GameManager::Avilablity_check(zellory::PiecePath* path, int rot) {
  const zellory::BlockType type = path ? path->BlockType : zellory::BlockType::Block_2v;
  const ShapeScan scan = ScanExtentsFor(type, rot);
  std::vector<zel::GameObject*> markers;
  for (const zel::ObjRef& m : AvibalityPathChecker)
    if (m) {
      m->transform().localScale = {0.8f, 0.8f, 0.8f};
      markers.push_back(m.get());
    }
  const bool found = LayOutAndWalk(markers, LayoutList(type, rot), scan, static_cast<int>(markers.size()));
  if (found) return true;
  zel::Debug::Log("Not Available");
  zel::Debug::Log(std::to_string(rot + 1));
  // The later rotations only leave log lines and marker positions; the verdict is for rot.
  if (rot + 1 < 4)
    Avilablity_check(path, rot + 1);
  else
    zel::Debug::Log("Not Available " + std::to_string(rot + 1));
  return false;
}

bool GameManager::Fits(int index, int rot) {
  zellory::BlockType type;
  if (!TemplateType(index, &type)) return false;
  const ShapeScan scan = ScanExtentsFor(type, rot);
  if (!scan.listed) return true;
  std::vector<zel::ObjRef>* list = LayoutList(type, rot);
  if (!list) return false;
  std::vector<zel::Vec2> cells = PositionsOf(*list, static_cast<size_t>(scan.cells));
  return WalkPlacements(cells, scan.right, scan.down, static_cast<int>(cells.size()));
}

}  // namespace zellory
