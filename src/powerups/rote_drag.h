// RoteDrag: the rotate power-up button. A press with charges left spends one and flips the armed
// flag; while armed, the next tap on a slot holding a piece turns that piece instead of picking it
// up (BlockDrag). A press while armed disarms, and spends a charge too.
#pragma once

#include <cstdint>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/ui.h"

namespace zellory {

class RoteDrag : public zel::Behaviour {
  ZEL_COMPONENT(RoteDrag)
 public:
  // Scene data.
  zel::Handle<zel::Text> text;  // the stored count
  zel::ObjRef RotePanel;        // the rotate panel; the button itself does not open it

  int32_t Rotecount = 0;  // the stored count, read every frame

  void Update() override;
  void OnMouseUpAsButton() override;
  void OnClickGet();
};

}  // namespace zellory
