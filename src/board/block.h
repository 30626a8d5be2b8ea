// Block: the behaviour every cell carries. A cell of a dragged piece owns its preview (a translucent
// copy that shows where it would land); a cell on the board takes part in the full-line tests and,
// through its preview, in the highlight of the lines a drop would complete.
#pragma once

#include <vector>

#include "board/block_drag.h"
#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/sprite.h"

namespace zellory {

class Block : public zel::Behaviour {
  ZEL_COMPONENT(Block)
 public:
  Block() = default;
  // A copy is a new cell: it has no preview and no highlight of its own yet.
  Block(const Block& o) : Behaviour(o), DragBlock(o.DragBlock), sprite(o.sprite), zRote(o.zRote) {}

  zel::ObjRef DublicateObject;           // this cell's preview
  zel::Handle<BlockDrag> DragBlock;      // the slot whose piece this cell belongs to
  zel::SpriteRef sprite;                 // the cell's own colour
  std::vector<zel::ObjRef> SpriteChangedOBJ;  // cells this preview's last highlight recoloured
  float zRote = 0;                       // world angle right after the piece's initial turns

  // Dragging (board/block.cpp).
  void Duplicate();
  void DuplicateMovement();
  void ActualRot();
  void FixedRot();

  // Line clearing (rules/line_clearing.cpp).
  void CheckDestroy();
  void DestroyBlock(bool x, bool y);
  void CheckDestroyForColor();
  void DestroyBlockForColor(bool x);
  void OnReserved();

  void OnDestroy() override;

  // The cell's board position: its local x and y snapped.
  zel::Vec2 BoardPosition() const;
  // Shows this preview's own sprite again on the cells its highlight recoloured, and forgets them.
  void RestoreHighlight();
};

// Shows a sprite on an object's renderer, if it has one.
void ShowSprite(zel::GameObject* o, const zel::SpriteRef& s);
// The sprite an object shows now, or null.
zel::SpriteRef ShownSprite(const zel::GameObject* o);

}  // namespace zellory
