// The falling-piece scene (scene index 1), built as data: the 10 by 14 field with its ghost
// cells, the mode's managers, the controls, the score and the mode's best, and its end panels.
#pragma once

namespace zel {
class Scene;
}

namespace zellory {

void BuildFallingScene(zel::Scene& scene);

}  // namespace zellory
