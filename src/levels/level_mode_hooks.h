// Level mode's answers to the board's and the rules' hooks (shared/level_hooks.h).
#pragma once

namespace zellory {

// Sets the hooks; run when a level behaviour is created.
void SetLevelHooks();

}  // namespace zellory
