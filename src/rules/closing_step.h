// The closing step that ends a game after a bomb went off without a heart to spend, or after the
// heart offer was declined: effects on the cells are put away and the grey-out is scheduled.
#pragma once

namespace zellory {

// Delay between the closing step and the start of the grey-out.
inline constexpr float kClosingStepDelay = 0.8f;

void RunClosingStep();

}  // namespace zellory
