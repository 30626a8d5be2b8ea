// The demo scene shown until the game scene exists: an 8 by 8 board with a few coloured cells,
// one of which can be dragged and snaps to the board, a title, a label and a sound on drop.
#pragma once

namespace zel {
class Scene;
}

namespace zellory {

void BuildDemoScene(zel::Scene& scene);

}  // namespace zellory
