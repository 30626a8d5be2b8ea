// Until the game scene exists, scene 0 is the demo.
#include "app/scenes.h"

#include "engine/engine.h"
#include "scene/demo_scene.h"

namespace zellory {

void RegisterScenes(zel::Engine& engine) { engine.RegisterScene(0, BuildDemoScene); }

}  // namespace zellory
