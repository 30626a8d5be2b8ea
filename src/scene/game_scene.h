// The game scene (scene index 0), built as data: every object, field value and binding.
#pragma once

namespace zel {
class Scene;
}

namespace zellory {

void BuildGameScene(zel::Scene& scene);

}  // namespace zellory
