// The state that lives for a whole run of the app (statics of the game's behaviours), and its
// reset to the values of a fresh start: run at program start and by tests between cases.
#pragma once

namespace zellory {

void ResetRunState();

}  // namespace zellory
