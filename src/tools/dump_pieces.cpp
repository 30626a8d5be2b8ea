// The pieces as drawn: each slot's cells where and how they show, and the previews of the piece
// being dragged with the board cells their highlight recoloured. Positions are board coordinates.
#include <set>

#include "board/block.h"
#include "board/block_drag.h"
#include "board/game_manager.h"
#include "engine/object.h"
#include "engine/sprite.h"
#include "tools/dump_sections.h"

namespace zellory::tools {

namespace {

// normal: the cell's own colour; grey: the look of a piece that fits nowhere; highlighted: the
// colour of a preview whose drop would complete the cell's line.
const char* Look(const zel::GameObject* cell) {
  const zel::SpriteRef shown = ShownSprite(cell);
  const GameManager* gm = GameManager::Instance.get();
  // Grey has to be tested first: its sprite normally differs from the block's own too, and would
  // otherwise be reported as highlighted.
  if (gm && gm->NotAvailable && shown == gm->NotAvailable) return "grey";
  const Block* b = cell->GetComponent<Block>();
  // A cell with no Block, or whose Block has no sprite to compare with, falls through to normal.
  if (b && b->sprite && shown != b->sprite) return "highlighted";
  return "normal";
}

// Inactive cells are described as well, with "shown" false. Without a sprite renderer the order is
// 0 and the cell counts as not shown. Only the x scale is reported.
zel::JsonValue Cell(const zel::GameObject* cell) {
  const zel::Transform& t = cell->transform();
  const auto* sr = cell->GetComponent<zel::SpriteRenderer>();
  zel::JsonValue e = Place(ToBoard(t.position()));
  e["scale"] = Rounded(t.lossyScale().x);
  e["angle"] = Rounded(t.rotation());
  e["order"] = sr ? sr->sortingOrder : 0;
  e["shown"] = cell->activeInHierarchy() && sr && sr->enabled;
  e["look"] = Look(cell);
  return e;
}

}  // namespace

// The result has three entries, slots 1 to 3 in order; a slot that was not found keeps its entry
// with an empty cell list.
zel::JsonValue DumpPieces(const DumpContext& c) {
  zel::JsonValue out = zel::JsonValue::array();
  const std::array<BlockDrag*, 3> slots = FindSlots(c.scene);
  for (int k = 0; k < 3; ++k) {
    zel::JsonValue cells = zel::JsonValue::array();
    if (const BlockDrag* slot = slots[static_cast<size_t>(k)])
      for (const zel::ObjRef& r : slot->currentBlock)
        if (const zel::GameObject* cell = r.get()) cells.push_back(Cell(cell));
    out.push_back({{"slot", k + 1}, {"cells", std::move(cells)}});
  }
  return out;
}

// Goes from the dragged piece to its blocks, from each block to its preview, and from the preview
// to the board cells it recoloured. With nothing dragged the lists stay empty, "shown" is false
// and "slot" is 0.
zel::JsonValue DumpPreviews(const DumpContext& c) {
  zel::JsonValue out = zel::JsonValue::object();
  const BlockDrag* dragged = GameManager::BlockDrag.get();
  const std::array<BlockDrag*, 3> slots = FindSlots(c.scene);
  int slotNumber = 0;
  // Stays 0 also when the dragged piece is not among the slots found in this scene.
  for (int k = 0; k < 3; ++k)
    if (dragged && slots[static_cast<size_t>(k)] == dragged) slotNumber = k + 1;
  zel::JsonValue cells = zel::JsonValue::array();
  zel::JsonValue highlighted = zel::JsonValue::array();
  // Several previews can list the same board cell; the set lets it be reported once, at its first
  // appearance.
  std::set<const zel::GameObject*> recoloured;
  bool anyShown = false;
  if (dragged)
    for (const zel::ObjRef& r : dragged->currentBlock) {
      const Block* b = r ? r->GetComponent<Block>() : nullptr;
      const zel::GameObject* preview = b ? b->DublicateObject.get() : nullptr;
      if (!preview || preview->destroyPending()) continue;
      const auto* sr = preview->GetComponent<zel::SpriteRenderer>();
      zel::JsonValue e = Place(ToBoard(preview->transform().position()));
      e["shown"] = preview->activeInHierarchy();
      const zel::Color tint = sr ? sr->color : zel::Color::white();
      e["tint"] = {{"r", Rounded(tint.r)}, {"g", Rounded(tint.g)}, {"b", Rounded(tint.b)}, {"a", Rounded(tint.a)}};
      // One active preview is enough to make the whole group count as shown; the entry of each
      // cell keeps its own state.
      anyShown = anyShown || preview->activeInHierarchy();
      cells.push_back(std::move(e));
      // Runs for inactive previews too, so the cells they still list as changed are reported.
      if (const Block* pb = preview->GetComponent<Block>())
        for (const zel::ObjRef& h : pb->SpriteChangedOBJ)
          if (const zel::GameObject* cell = h.get(); cell && recoloured.insert(cell).second)
            highlighted.push_back(Place(ToBoard(cell->transform().position())));
    }
  out["slot"] = slotNumber;
  out["shown"] = anyShown;
  out["cells"] = std::move(cells);
  out["highlighted"] = std::move(highlighted);
  return out;
}

}  // namespace zellory::tools
