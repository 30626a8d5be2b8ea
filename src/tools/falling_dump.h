// The falling-piece mode as the state dump shows it: the field in the board notation (14 rows of
// 10, top row first, with '@' for the cells of the falling piece), the falling piece's cells in
// order, the pace, rows cleared, pieces entered and whether the game ended. Null outside the mode.
#pragma once

#include "engine/json.h"

namespace zellory::tools {

zel::JsonValue FallingState();

}  // namespace zellory::tools
