// The level-mode parts of the game scene: the level builder with the level table, its star
// templates and the pre-placed cells of the fixed boards, the slot set-up with the tutorial hints,
// the level label and star bar, the result panel and the level list with its play panel.
#pragma once

#include <vector>

#include "engine/audio.h"
#include "engine/handle.h"
#include "levels/level_data.h"

namespace zel {
class GameObject;
class Scene;
}

namespace zellory {

class BlockDrag;
class GameManager;
class ObjectStroller;

struct LevelWiring {
  GameManager* gameManager = nullptr;  // gets the star bar, the level label and the result panel
  ObjectStroller* registry = nullptr;  // gets the star counter
  std::vector<BlockDrag*> slots;       // the three drag slots, left to right
  zel::Handle<zel::AudioSource> music; // the background music, quieter on the result panel
};

void BuildLevelParts(zel::Scene& scene, const LevelWiring& wiring);

// The star a level cell carries, as its first child.
zel::GameObject* BuildCellStar(zel::Scene& scene, zel::GameObject* cell);
// The pre-placed cells of every level with a fixed board, hidden on the board.
std::vector<FixedBoard> BuildFixedBoards(zel::Scene& scene, zel::GameObject* board, const std::vector<LevelData>& levels);

}  // namespace zellory
