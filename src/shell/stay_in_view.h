// StayInView: keeps a world label inside the camera's view across. A pop-up shown where a clear
// happened may stand near the screen's edge; its label then shifts sideways to stay readable.
#pragma once

#include "engine/behaviour.h"

namespace zellory {

class StayInView : public zel::Behaviour {
  ZEL_COMPONENT(StayInView)
 public:
  float halfWidth = 0;  // half the label's width, world units
  float margin = 0.15f;

  void OnEnable() override;
};

}  // namespace zellory
