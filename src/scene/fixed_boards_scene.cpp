// Reads like a scene file: the pre-placed cells of the levels with a fixed board (the two
// tutorials), laid out on the board from the level table's pictures and hidden until their level
// is played. Shown, each cell takes its place in the occupancy record like a dropped one.
#include <string>

#include "board/block.h"
#include "engine/sprite.h"
#include "levels/level_block.h"
#include "levels/star_effect.h"
#include "scene/art/art.h"
#include "scene/game_scene_parts.h"
#include "scene/level_scene.h"
#include "shell/object_block.h"

namespace zellory {

namespace {

// Each fixed board in a colour of its own, taken in turn.
const char* const kBoardColours[] = {"Blue", "Green", "Sky"};
constexpr float kCellScale = 0.8f;  // as the level builder's cells

}  // namespace

zel::GameObject* BuildCellStar(zel::Scene& scene, zel::GameObject* cell) {
  zel::GameObject* star =
      WorldSprite(scene, cell, kCellStarName, art::Star(), {0, 0, 0}, {0.7f, 0.7f}, layout::kPieceOrder + 1);
  star->AddComponent<StarOnCell>();
  return star;
}

std::vector<FixedBoard> BuildFixedBoards(zel::Scene& scene, zel::GameObject* board, const std::vector<LevelData>& levels) {
  std::vector<FixedBoard> out;
  for (size_t n = 0; n < levels.size(); ++n) {
    const std::vector<std::string>& rows = levels[n].Board;
    if (rows.empty()) continue;
    FixedBoard fixed;
    fixed.level = static_cast<int32_t>(n + 1);
    const zel::SpriteRef colour = art::CellColour(kBoardColours[out.size() % std::size(kBoardColours)]);
    for (size_t row = 0; row < rows.size() && row < 8; ++row) {
      for (size_t col = 0; col < rows[row].size() && col < 8; ++col) {
        const char mark = rows[row][col];
        if (mark != '#' && mark != '*') continue;
        const float x = static_cast<float>(col + 1), y = -static_cast<float>(row + 1);
        zel::GameObject* cell = WorldSprite(scene, board, "PrePlacedBlock", colour, {x, y, y},
                                            {layout::kCellDrawSize, layout::kCellDrawSize}, LevelBlock::kCellOrder);
        cell->transform().localScale = {kCellScale, kCellScale, kCellScale};
        // Drawn inside the board's mask, as the level builder's cells are.
        cell->GetComponent<zel::SpriteRenderer>()->maskInteraction = zel::MaskInteraction::VisibleInsideMask;
        cell->AddComponent<Block>()->sprite = colour;
        cell->AddComponent<ObjectBlock>();
        if (mark == '*') BuildCellStar(scene, cell);
        cell->SetActive(false);
        fixed.cells.emplace_back(cell);
      }
    }
    out.push_back(std::move(fixed));
  }
  return out;
}

}  // namespace zellory
