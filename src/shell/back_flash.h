// BackFlash: moves its object onto an anchor when it is created, so an effect made once in the
// scene shows wherever its anchor was laid out.
#pragma once

#include "engine/behaviour.h"
#include "engine/handle.h"

namespace zellory {

class BackFlash : public zel::Behaviour {
  ZEL_COMPONENT(BackFlash)
 public:
  zel::ObjRef Pos;

  void Awake() override;
};

}  // namespace zellory
