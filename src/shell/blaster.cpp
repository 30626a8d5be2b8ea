/*
 * Deactivates the object rather than destroying it, so it can be shown again.
 */
#include "shell/blaster.h"

#include "engine/object.h"

namespace zellory {

void Blaster::OnCompletedAnim() { gameObject()->SetActive(false); }

}  // namespace zellory
