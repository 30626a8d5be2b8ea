/*
 * Moves the object under the pointer, converts the resulting local position to a field position,
 * then keeps that or restores the old place.
 */
#include "shell/player_movement.h"

#include "board/calculation.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/object.h"

namespace zellory {

void PlayerMovement::Awake() { re = gameObject()->GetComponent<zel::Rigidbody2D>(); }

void PlayerMovement::Ontap() {
  const zel::Vec3 before = transform().localPosition;
  zel::Camera* cam = zel::Camera::main();
  if (!cam) return;
  const zel::Vec3 world = cam->ScreenToWorldPoint(zel::Input::mousePosition());
  transform().SetPosition({world.x, world.y, transform().position().z});
  const zel::Vec3 p = Calculation::intConverter(transform().localPosition);
  // With the bottom row at -14, a piece at y = -13 needs (x, -14) reserved, while one at y = -14
  // needs nothing below.
  const bool resting = Calculation::IsReserved({p.x, p.y - 1}) || p.y == kBottomRow;
  transform().localPosition = resting && !Calculation::IsReserved(p.xy()) ? p : before;
}

}  // namespace zellory
