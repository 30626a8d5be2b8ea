// FieldTap: a tap on the falling field hands the tap to the aim marker's tap-to-place, so a
// player can mark where the falling piece should go.
#pragma once

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "shell/player_movement.h"

namespace zellory {

class FieldTap : public zel::Behaviour {
  ZEL_COMPONENT(FieldTap)
 public:
  zel::Handle<PlayerMovement> marker;

  void OnMouseUpAsButton() override;
};

}  // namespace zellory
