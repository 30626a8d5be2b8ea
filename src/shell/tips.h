// The tips banner: shown for a few seconds on the first start after installation, never again.
#pragma once

#include "engine/behaviour.h"

namespace zellory {

class tIPS : public zel::Behaviour {
  ZEL_COMPONENT(tIPS)
  ZEL_OPERATIONS(tIPS, SetActiveFalse)
 public:
  static constexpr float kShowSeconds = 6;

  void Start() override;
  void SetActiveFalse();
};

}  // namespace zellory
