// Overlay pause: every overlay that must block the board carries a Panel. While any of them is
// open the drag slots ignore pointer input (Calculation.paused).
#pragma once

#include "engine/behaviour.h"

namespace zellory {

class Panel : public zel::Behaviour {
  ZEL_COMPONENT(Panel)
 public:
  Panel() = default;
  // A copy has not been counted as open, whatever the original was.
  Panel(const Panel& o) : zel::Behaviour(o) {}

  void OnEnable() override;
  void OnDisable() override;

  // Overlays open now, in every scene of the run; the pause flag follows it.
  static int OpenCount() { return open_; }

 private:
  // A count rather than a flag: closing one of two open overlays must keep the board paused.
  static int open_;
  bool counted_ = false;
};

}  // namespace zellory
