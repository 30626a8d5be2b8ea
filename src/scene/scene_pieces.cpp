// The piece catalogue of the game scene: one template per catalogue index, cells laid out from
// the shape pictures, the layout lists derived from the same pictures, and the slot anchors
// that the layout entries name.
#include <cmath>
#include <string>

#include "board/block.h"
#include "board/game_manager.h"
#include "board/path.h"
#include "engine/animation.h"
#include "engine/sprite.h"
#include "scene/art/animations.h"
#include "scene/art/art.h"
#include "scene/catalogue.h"
#include "scene/game_scene_parts.h"

namespace zellory {

void BuildCatalogue(zel::Scene& scene, GameManager& gm, zel::GameObject* catalogueRoot, zel::GameObject* listsRoot) {
  const std::vector<BlockType>& types = catalogue::TemplateTypes();
  for (size_t index = 0; index < types.size(); ++index) {
    const catalogue::Shape* shape = catalogue::ShapeOf(types[index]);
    zel::GameObject* root =
        scene.CreateObject("Piece" + std::to_string(index) + "_" + BlockTypeName(types[index]), catalogueRoot);
    // In the slot a piece shows at 0.4 of a board cell: root 0.5, cells 0.8.
    root->transform().localScale = {0.5f, 0.5f, 0.5f};
    const float cx = (shape->width - 1) / 2.0f, cy = (shape->height - 1) / 2.0f;
    for (size_t i = 0; i < shape->cells.size(); ++i) {
      zel::GameObject* cell = scene.CreateObject("Block", root);
      cell->transform().localPosition = {shape->cells[i].x - cx, shape->cells[i].y + cy, 0};
      cell->transform().localScale = {0.8f, 0.8f, 0.8f};
      auto* sr = cell->AddComponent<zel::SpriteRenderer>();
      sr->sprite = art::CellColour("Pink");
      sr->sortingOrder = layout::kPieceOrder;
      sr->size = {layout::kCellDrawSize, layout::kCellDrawSize};
      cell->AddComponent<Block>();
      cell->AddComponent<zel::Animator>()->states = {art::Pop("pop")};
      cell->AddComponent<PiecePath>()->BlockType = types[index];
      if (static_cast<int>(index) == catalogue::kTutorialTemplate && static_cast<int>(i) == catalogue::kTutorialCell)
        cell->tag = "Level 1";
    }
    gm.Block.emplace_back(root);
  }
  for (const catalogue::LayoutListId& id : catalogue::LayoutLists()) {
    std::vector<zel::ObjRef>* list = gm.LayoutList(id.name);
    zel::GameObject* holder = scene.CreateObject(id.name, listsRoot);
    for (const catalogue::LayoutEntry& e : catalogue::Layout(id.type, id.rot)) {
      zel::GameObject* entry = scene.CreateObject(e.name, holder);
      entry->transform().localPosition = {e.position.x, e.position.y, 0};
      if (list) list->emplace_back(entry);
    }
  }
}

std::vector<zel::ObjRef> BuildSlotAnchors(zel::Scene& scene, zel::GameObject* slot) {
  std::vector<zel::ObjRef> anchors;
  const zel::Vec3 slotWorld = slot->transform().position();
  const float slotLocalX = slotWorld.x - layout::kBoardOrigin.x;
  for (const catalogue::Extent& e : catalogue::Extents()) {
    // Anchors sit on whole board positions, so the snap at pickup moves nothing; the piece is
    // centred over the slot as nearly as that allows, and lifted above the finger.
    const float left = std::floor(slotLocalX - (e.width - 1) / 2.0f + 0.5f);
    const float top = layout::kLiftBottomRow + static_cast<float>(e.height - 1);
    for (int r = 0; r < e.height; ++r) {
      for (int c = 0; c < e.width; ++c) {
        zel::GameObject* a = scene.CreateObject(catalogue::AnchorName(e.width, e.height, c, r), slot);
        const zel::Vec3 world = layout::kBoardOrigin + zel::Vec3{left + c, top - r, 0};
        a->transform().localPosition = world - slotWorld;
        anchors.emplace_back(a);
      }
    }
  }
  return anchors;
}

}  // namespace zellory
