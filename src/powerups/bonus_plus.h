// BonusPlus: the small plus button beside a power-up; it opens that power-up's offer panel.
#pragma once

#include "engine/behaviour.h"
#include "engine/handle.h"

namespace zellory {

class BonusPlus : public zel::Behaviour {
  ZEL_COMPONENT(BonusPlus)
 public:
  bool Bomb = false;  // the bomb power-up's button, else the rotate power-up's
  zel::ObjRef BombPanel, RotPanel;
  void OnMouseUpAsButton() override;
};

}  // namespace zellory
