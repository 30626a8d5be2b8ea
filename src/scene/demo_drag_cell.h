// The demo's draggable cell: follows the pointer while held and, on release, snaps to the board
// square under it (rounding half to even, like the game) when that square is free, else goes back.
#pragma once

#include <vector>

#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/ui.h"

namespace zellory {

class DemoDragCell : public zel::Behaviour {
  ZEL_COMPONENT(DemoDragCell)
 public:
  // Scene data.
  zel::ObjRef board;                  // the cell lives in this object's board coordinates
  zel::Handle<zel::Text> label;       // says where the cell was dropped
  std::vector<zel::Vec2> occupied;    // squares taken by the other cells
  int restingOrder = 2, liftedOrder = 5;

  void Update() override;
  void OnMouseDown() override;
  void OnMouseDrag() override;
  void OnMouseUp() override;

  int drops() const { return drops_; }

 private:
  zel::Vec3 PointerWorld() const;
  static bool OnBoard(zel::Vec2 square);
  bool Free(zel::Vec2 square) const;

  zel::Vec3 grab_;       // pointer to cell centre, kept while held
  zel::Vec3 pickedAt_;   // local position before the drag, to go back to
  int drops_ = 0;
};

}  // namespace zellory
