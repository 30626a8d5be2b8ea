// Where the program's scenes are registered with the engine, by index. Scene 0 is the one the
// program loads first.
#pragma once

namespace zel {
class Engine;
}

namespace zellory {

void RegisterScenes(zel::Engine& engine);

}  // namespace zellory
