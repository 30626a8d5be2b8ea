/*
 * Copies the anchor's world position once; without an anchor the object stays put.
 */
#include "shell/back_flash.h"

#include "engine/object.h"

namespace zellory {

void BackFlash::Awake() {
  if (zel::GameObject* anchor = Pos.get()) transform().SetPosition(anchor->transform().position());
}

}  // namespace zellory
