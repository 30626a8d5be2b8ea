// ONCLickRot: a button that opens the rotate panel.
#pragma once

#include "engine/behaviour.h"
#include "engine/handle.h"

namespace zellory {

class ONCLickRot : public zel::Behaviour {
  ZEL_COMPONENT(ONCLickRot)
 public:
  zel::ObjRef RotePanel;
  void OnMouseUpAsButton() override;
};

}  // namespace zellory
