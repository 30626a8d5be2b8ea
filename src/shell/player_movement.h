// PlayerMovement: tap-to-place. A tap moves the object onto the field position under the pointer
// when that position is free and rests on an occupied one or on the bottom row; otherwise it
// stays where it was.
#pragma once

#include <cstdint>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/physics.h"

namespace zellory {

class PlayerMovement : public zel::Behaviour {
  ZEL_COMPONENT(PlayerMovement)
 public:
  // The row a placed object may rest on without a cell below it.
  static constexpr float kBottomRow = -14;

  // Kept as the scene sets them; the placement does not use them.
  int32_t MaxForce = 0;
  zel::Vec2 Pos;
  zel::Handle<zel::Rigidbody2D> re;

  void Awake() override;
  void Ontap();
};

}  // namespace zellory
