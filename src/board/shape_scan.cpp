#include "board/shape_scan.h"

#include <cmath>
#include <utility>

#include "board/calculation.h"
#include "board/occupancy_lookup.h"
#include "engine/object.h"

namespace zellory {

namespace {

struct TypeRow {
  BlockType type;
  int cells, width, height;  // extent at rotation index 0
  bool turns;                // has four lists; otherwise one list for every rotation
  const char* lists[4];
};

const TypeRow kRows[] = {
    {BlockType::Block_1, 1, 1, 1, false, {"Block_1", "Block_1", "Block_1", "Block_1"}},
    {BlockType::Block_2h, 2, 2, 1, true, {"Block_2h", "Block_2h90", "Block_2h180", "Block_2h270"}},
    {BlockType::Block_3l, 3, 2, 2, true, {"Block_3l", "Block_3l90", "Block_3l180", "Block_3l270"}},
    {BlockType::Block_3h, 3, 3, 1, true, {"Block_3h", "Block_3h90", "Block_3h180", "Block_3h270"}},
    {BlockType::Block_4sq, 4, 2, 2, false, {"Block_4sq", "Block_4sq", "Block_4sq", "Block_4sq"}},
    {BlockType::Block_4t, 4, 3, 2, true, {"Block_4t", "Block_4t90", "Block_4t180", "Block_4t270"}},
    {BlockType::Block_4l, 4, 2, 3, true, {"Block_4l", "Block_4l90", "Block_4l180", "Block_4l270"}},
    {BlockType::Block_4l1, 4, 2, 3, true, {"Block_4l1", "Block_4l190", "Block_4l1180", "Block_4l1270"}},
    {BlockType::Block_9sq, 9, 3, 3, false, {"Block_9sq", "Block_9sq", "Block_9sq", "Block_9sq"}},
    {BlockType::Block_5l, 5, 3, 3, true, {"Block_5l", "Block_5l90", "Block_5l180", "Block_5l270"}},
};

const TypeRow* RowOf(BlockType t) {
  for (const TypeRow& r : kRows)
    if (r.type == t) return &r;
  return nullptr;
}

}  // namespace

ShapeScan ScanExtentsFor(BlockType type, int rot) {
  ShapeScan s;
  const TypeRow* row = RowOf(type);
  if (!row || rot < 0 || rot > 3) return s;
  s.listed = true;
  s.cells = row->cells;
  const bool swap = row->turns && (rot % 2 == 1);
  s.width = swap ? row->height : row->width;
  s.height = swap ? row->width : row->height;
  s.right = 8 - s.width;
  s.down = 8 - s.height;
  return s;
}

const char* LayoutListName(BlockType type, int rot) {
  const TypeRow* row = RowOf(type);
  if (!row || rot < 0 || rot > 3) return "";
  return row->lists[rot];
}

namespace {

// The walk's order of placements: the first, then down each column and on to the next.
template <class Fits, class Shift>
bool WalkInOrder(int right, int down, Fits fits, Shift shift) {
  if (fits()) return true;
  if (right < 1) return true;
  for (int j = 1; j <= right; ++j) {
    for (int i = 0; i < down; ++i) {
      shift(0, -1);
      if (fits()) return true;
    }
    shift(1, down);
    if (fits()) return true;
  }
  for (int i = 0; i < down; ++i) {
    shift(0, -1);
    if (fits()) return true;
  }
  return false;
}

// Whole numbers small enough that adding whole steps to them as floats is exact.
bool AllWhole(const std::vector<zel::Vec2>& cells) {
  for (const zel::Vec2& p : cells)
    if (!(std::fabs(p.x) < 1e6f && std::fabs(p.y) < 1e6f) || p.x != std::trunc(p.x) || p.y != std::trunc(p.y))
      return false;
  return true;
}

}  // namespace

bool WalkPlacements(std::vector<zel::Vec2>& cells, int right, int down, int needed) {
  // The record does not change during the walk; one copy answers all of its lookups.
  const OccupancyLookup taken(Calculation::isReserved);
  if (taken.OnlyBoardCells() && AllWhole(cells)) {
    // The usual case, walked in whole numbers: the float steps below would be exact, so the
    // cells end where they would have, and are written back only if they moved (a float step
    // also turns a negative zero into zero).
    thread_local std::vector<std::pair<int, int>> at;
    at.clear();
    for (const zel::Vec2& p : cells) at.emplace_back(static_cast<int>(p.x), static_cast<int>(p.y));
    bool moved = false;
    const bool found = WalkInOrder(
        right, down,
        [&] {
          int free = 0;
          for (const auto& [x, y] : at)
            if (!taken.ReservedCell(x, y)) ++free;
          return free == needed;
        },
        [&](int dx, int dy) {
          moved = true;
          for (auto& [x, y] : at) {
            x += dx;
            y += dy;
          }
        });
    if (moved)
      for (size_t i = 0; i < cells.size(); ++i) cells[i] = {static_cast<float>(at[i].first), static_cast<float>(at[i].second)};
    return found;
  }
  return WalkInOrder(
      right, down,
      [&] {
        int free = 0;
        for (const zel::Vec2& p : cells)
          if (!taken.Reserved(p)) ++free;
        return free == needed;
      },
      [&](int dx, int dy) {
        for (zel::Vec2& p : cells) p = {p.x + static_cast<float>(dx), p.y + static_cast<float>(dy)};
      });
}

bool LayOutAndWalk(const std::vector<zel::GameObject*>& objs, const std::vector<zel::ObjRef>* list,
                   const ShapeScan& scan, int needed) {
  if (list)
    for (size_t i = 0; i < objs.size() && i < static_cast<size_t>(scan.cells) && i < list->size(); ++i)
      if ((*list)[i]) objs[i]->transform().localPosition = (*list)[i]->transform().localPosition;
  std::vector<zel::Vec2> cells;
  for (zel::GameObject* o : objs) cells.push_back(o->transform().localPosition.xy());
  const bool found = WalkPlacements(cells, scan.right, scan.down, needed);
  for (size_t i = 0; i < objs.size(); ++i) {
    objs[i]->transform().localPosition.x = cells[i].x;
    objs[i]->transform().localPosition.y = cells[i].y;
  }
  return found;
}

}  // namespace zellory
