/*
 * Counts each enabled overlay once, through its own flag, and lifts the pause when the count
 * reaches zero.
 */
#include "shell/panel.h"

#include "board/calculation.h"

namespace zellory {

int Panel::open_ = 0;

void Panel::OnEnable() {
  if (counted_) return;
  counted_ = true;
  ++open_;
  Calculation::paused = true;
}

void Panel::OnDisable() {
  if (!counted_) return;
  counted_ = false;
  if (open_ > 0) --open_;
  Calculation::paused = open_ > 0;
}

}  // namespace zellory
