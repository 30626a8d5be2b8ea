// The piece catalogue as data: every shape drawn once as a small text picture, and everything
// else derived from the pictures: the template cell positions, the turned layouts of the layout
// lists, and the anchor names shared by layout entries and slot anchors.
#pragma once

#include <string>
#include <vector>

#include "board/block_type.h"
#include "engine/math.h"

namespace zellory::catalogue {

// A shape: its cells in template child order (reading order of the picture), as (column, -row)
// with the picture's top-left cell at (0, 0).
struct Shape {
  BlockType type;
  int width = 0, height = 0;
  std::vector<zel::Vec2> cells;
};

// The ten shapes the game uses.
const std::vector<Shape>& Shapes();
const Shape* ShapeOf(BlockType type);

// Catalogue order: the shape type of each template index. Index 0 is the rare one, 1 to 3 the
// ones level auto-fill places (1 is also the tutorial piece), 6 a spare copy that is never offered.
const std::vector<BlockType>& TemplateTypes();
constexpr int kTutorialTemplate = 1;
constexpr int kTutorialCell = 0;  // the cell tagged "Level 1"

// Cell positions of a shape turned by quarter turns counter-clockwise and placed with its extent's
// left column at x = 1 and its top row at y = -1; order as the template's cells.
std::vector<zel::Vec2> TurnedLayout(const Shape& shape, int quarterTurns);
// Extent of the turned shape.
void TurnedExtent(const Shape& shape, int quarterTurns, int* width, int* height);

// One entry of a layout list: the anchor it names and its board position.
struct LayoutEntry {
  std::string name;
  zel::Vec2 position;
};
// The layout list of a type and rotation index (the square types use rotation 0 for all four).
std::vector<LayoutEntry> Layout(BlockType type, int rot);
// Every layout list name with its type and rotation index.
struct LayoutListId {
  std::string name;
  BlockType type;
  int rot;
};
std::vector<LayoutListId> LayoutLists();

// Anchor names: one per cell of every extent a piece can have ("w3h2_c0r1": column 0, row 1 of a
// 3 wide, 2 high extent).
std::string AnchorName(int width, int height, int column, int row);
struct Extent {
  int width, height;
};
std::vector<Extent> Extents();

// Whether a type keeps one layout list for every rotation.
bool SingleLayout(BlockType type);

}  // namespace zellory::catalogue
