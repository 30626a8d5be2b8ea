// StayInView: keeps a praise pop-up wholly over the board and off the lines being cleared. A
// pop-up is shown where a clear happened, which may be the board's edge or the middle of the
// bursts; it goes to the place nearest the drop (lifted a little) where its label, rise and
// pop-in overshoot included, lies inside the board's rectangle without covering a cleared cell.
// When the cleared lines leave no such place, it shrinks until one fits (down to leastScale;
// below that it takes the place covering the least). With "reduce motion" on, its label fades
// where it stands.
#pragma once

#include <vector>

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
  float leastScale = 0.4f;     // the smallest the pop-up shrinks to

  // A rectangle in world units.
  struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  };
  struct Spot {
    zel::Vec2 at;       // the pop-up's place
    float scale = 1;    // its size
    float covered = 0;  // how much of the avoided boxes its label covers (area)
  };

  void OnEnable() override;
  // Where a pop-up wanted at `want` goes, its label staying off the boxes and rising `up`.
  Spot Place(zel::Vec2 want, float up, const std::vector<Box>& avoid) const;
  // The label's box with the pop-up at `at` and of that size.
  Box LabelBox(zel::Vec2 at, float scale, float up) const;
};

}  // namespace zellory
