// StayInView: keeps a praise pop-up wholly over the board. A pop-up is shown where a clear
// happened, which may be the board's edge; it is lifted clear of the drop and moved inside the
// board's rectangle, its label's width and rise included, so no letter leaves the board (and the
// board is always in the window). With "reduce motion" on, its label fades where it stands.
#pragma once

#include "engine/behaviour.h"
#include "engine/math.h"

namespace zellory {

class StayInView : public zel::Behaviour {
  ZEL_COMPONENT(StayInView)
 public:
  float halfWidth = 0;   // half the label's widest width, world units
  float halfHeight = 0;  // half its height
  float rise = 0;        // how far the label rises while shown
  float lift = 0;        // placed this far above the drop
  zel::Vec2 areaMin, areaMax;  // the board's rectangle, world units

  void OnEnable() override;
};

}  // namespace zellory
