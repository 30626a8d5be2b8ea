/*
 * Passes a tap to the marker, or ignores it while none is set.
 */
#include "falling/field_tap.h"

namespace zellory {

void FieldTap::OnMouseUpAsButton() {
  if (PlayerMovement* m = marker.get()) m->Ontap();
}

}  // namespace zellory
