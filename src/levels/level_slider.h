// LevelSlider: the level list. When created it names and labels its buttons "Level 1", "Level 2"
// ... in child order; dragging moves the list with the pointer and pushes its bodies, so it keeps
// drifting after the finger lets go.
#pragma once

#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"

namespace zellory {

class LevelSlider : public zel::Behaviour {
  ZEL_COMPONENT(LevelSlider)
 public:
  zel::ObjRef Level;                   // the list; each child a button, its first child the label
  std::vector<zel::ObjRef> ToMoveOBJ;  // moved by a drag (the first three), each with a body
  float Smoothness = 1;                // force per unit of drag
  float MousePosition = 0;             // pointer y at the previous event

  void Awake() override;
  void OnMouseDown() override { MouseDown(); }
  void OnMouseDrag() override { MouseDrag(); }
  void MouseDown();
  void MouseDrag();

 private:
  // The pointer's y in the list's own space: world units, or canvas units for a list on a canvas.
  float PointerY() const;
};

}  // namespace zellory
