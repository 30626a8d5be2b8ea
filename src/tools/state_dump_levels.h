// The level-mode sections of the state dump: the star bar, the level and the result panel.
#pragma once

#include "engine/json.h"

namespace zellory::tools {

// `fill` of the bar, stars `collected` and the `target`, stars waiting `onBoard` on cells and
// stars `flying` to the counter.
zel::JsonValue StarsState();
// The level `label`, the `stored` level, the `chosen` one (0: none), whether the board is still
// `building`, and whether the tutorial `hint` is shown.
zel::JsonValue LevelState();
// Whether the result panel is `shown`, its `rating` and the rating `stars` revealed so far.
zel::JsonValue ResultState();

}  // namespace zellory::tools
