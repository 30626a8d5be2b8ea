// The placement walk shared by the two fit tests (choosing a piece, and a slot's own check): a
// shape laid out in the board's top-left corner is shifted column by column from the left, each
// column from the top row down, until every cell stands on a free position.
#pragma once

#include <vector>

#include "board/block_type.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace zellory {

// Scan extents of a shape type in one rotation index: how many layout entries lay it out, and how
// many one-column steps right and one-row steps down keep it inside the board (8 minus its width
// and height). listed is false for the types without layout lists.
struct ShapeScan {
  bool listed = false;
  int cells = 0;
  int width = 0, height = 0;
  int right = 0, down = 0;
};
ShapeScan ScanExtentsFor(BlockType type, int rot);

// Name of the layout list for a type and rotation index ("Block_2h90"); empty when it has none.
// Block_1, Block_4sq and Block_9sq use one list for all four rotations.
const char* LayoutListName(BlockType type, int rot);

// Walks the placements, moving cells as it goes, and stops at the first where the number of
// positions not in the occupancy record equals needed (true) or after the last (false, cells left
// there). With right < 1 the shape counts as fitting once its first placement has been tried.
bool WalkPlacements(std::vector<zel::Vec2>& cells, int right, int down, int needed);

// The whole test on objects: lays the first scan.cells of them out as the layout list (when there
// is one), walks them with WalkPlacements and leaves them where the walk stopped.
bool LayOutAndWalk(const std::vector<zel::GameObject*>& objs, const std::vector<zel::ObjRef>* list,
                   const ShapeScan& scan, int needed);

}  // namespace zellory
