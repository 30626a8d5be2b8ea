/*
 * Expands a small table of text pictures into shapes, then derives turned cell positions, extents,
 * anchor names and layout lists from them. Layout looks up the shape, turns it with TurnedLayout
 * and TurnedExtent, and names each resulting cell through AnchorName. The shape and template
 * tables are local statics built on first call and handed out by const reference, so pointers from
 * ShapeOf stay valid. LayoutLists and Extents walk the pictures in table order, so reordering the
 * table reorders their results.
 */
#include "scene/catalogue.h"

#include <algorithm>
#include <cstring>

#include "board/shape_scan.h"

namespace zellory::catalogue {

namespace {

struct Picture {
  BlockType type;
  const char* rows;  // '/' between rows, 'X' a cell
};

// The shapes, drawn once.
const Picture kPictures[] = {
    {BlockType::Block_1, "X"},
    {BlockType::Block_2h, "XX"},
    {BlockType::Block_3l, "X./XX"},
    {BlockType::Block_3h, "XXX"},
    {BlockType::Block_4sq, "XX/XX"},
    {BlockType::Block_4t, "XXX/.X."},
    {BlockType::Block_4l, "X./X./XX"},
    {BlockType::Block_4l1, ".X/.X/XX"},
    {BlockType::Block_9sq, "XXX/XXX/XXX"},
    {BlockType::Block_5l, "X../X../XXX"},
};

// Column and row advance with the text, and any character other than X or a slash just skips a
// column. "X./XX" gives (0, 0), (0, -1), (1, -1) with width 2 and height 2.
Shape FromPicture(const Picture& p) {
  Shape s;
  s.type = p.type;
  int col = 0, row = 0;
  for (const char* c = p.rows; *c; ++c) {
    if (*c == '/') {
      ++row;
      col = 0;
      continue;
    }
    if (*c == 'X') s.cells.push_back({static_cast<float>(col), static_cast<float>(-row)});
    ++col;
    s.width = std::max(s.width, col);
  }
  s.height = row + 1;
  return s;
}

zel::Vec2 TurnOnce(zel::Vec2 v) { return {-v.y, v.x}; }  // a quarter turn counter-clockwise

}  // namespace

const std::vector<Shape>& Shapes() {
  static const std::vector<Shape> shapes = [] {
    std::vector<Shape> out;
    for (const Picture& p : kPictures) out.push_back(FromPicture(p));
    return out;
  }();
  return shapes;
}

// Null for a type that has no picture; Layout turns that into an empty list.
const Shape* ShapeOf(BlockType type) {
  for (const Shape& s : Shapes())
    if (s.type == type) return &s;
  return nullptr;
}

// Callers address this list by index, so inserting or reordering entries changes what each index
// means.
const std::vector<BlockType>& TemplateTypes() {
  static const std::vector<BlockType> types = {
      BlockType::Block_9sq,  // 0: rare
      BlockType::Block_4sq,  // 1: tutorial piece, auto-fill
      BlockType::Block_3h,   // 2: auto-fill
      BlockType::Block_3l,   // 3: auto-fill
      BlockType::Block_1,    BlockType::Block_2h,
      BlockType::Block_2h,   // 6: spare copy, never offered
      BlockType::Block_4l,   BlockType::Block_4t, BlockType::Block_4l1, BlockType::Block_5l,
  };
  return types;
}

bool SingleLayout(BlockType type) {
  return type == BlockType::Block_1 || type == BlockType::Block_4sq || type == BlockType::Block_9sq;
}

// Turning leaves cells on negative coordinates, so the result is shifted back by its own left and
// top edges. "XX" turned once becomes (0, 0), (0, 1), then (1, -2), (1, -1): the first cell is now
// the lower one, since order follows the template and not the new reading order.
std::vector<zel::Vec2> TurnedLayout(const Shape& shape, int quarterTurns) {
  std::vector<zel::Vec2> cells = shape.cells;
  // The double modulo also accepts negative turns: -1 becomes 3.
  for (int t = 0; t < ((quarterTurns % 4) + 4) % 4; ++t)
    for (zel::Vec2& c : cells) c = TurnOnce(c);
  if (cells.empty()) return cells;
  float minX = cells[0].x, maxY = cells[0].y;
  for (const zel::Vec2& c : cells) {
    minX = std::min(minX, c.x);
    maxY = std::max(maxY, c.y);
  }
  for (zel::Vec2& c : cells) c = {c.x - minX + 1, c.y - maxY - 1};
  return cells;
}

void TurnedExtent(const Shape& shape, int quarterTurns, int* width, int* height) {
  const bool swap = (((quarterTurns % 4) + 4) % 4) % 2 == 1;
  *width = swap ? shape.height : shape.width;
  *height = swap ? shape.width : shape.height;
}

std::string AnchorName(int width, int height, int column, int row) {
  return "w" + std::to_string(width) + "h" + std::to_string(height) + "_c" + std::to_string(column) + "r" +
         std::to_string(row);
}

std::vector<LayoutEntry> Layout(BlockType type, int rot) {
  std::vector<LayoutEntry> out;
  const Shape* shape = ShapeOf(type);
  if (!shape) return out;
  // The square types are not turned at all, so the order of their cells is the same for each
  // rotation.
  const int turns = SingleLayout(type) ? 0 : rot;
  int w = 0, h = 0;
  TurnedExtent(*shape, turns, &w, &h);
  for (const zel::Vec2& p : TurnedLayout(*shape, turns)) {
    // Undoes the placement at (1, -1): position (1, -2) is column 0, row 1. The coordinates are
    // whole numbers, so the casts lose nothing.
    const int column = static_cast<int>(p.x) - 1, row = -static_cast<int>(p.y) - 1;
    out.push_back({AnchorName(w, h, column, row), p});
  }
  return out;
}

std::vector<LayoutListId> LayoutLists() {
  std::vector<LayoutListId> out;
  for (const Shape& s : Shapes()) {
    // Three types with one list and seven with four make 31 lists.
    const int lists = SingleLayout(s.type) ? 1 : 4;
    for (int rot = 0; rot < lists; ++rot) out.push_back({LayoutListName(s.type, rot), s.type, rot});
  }
  return out;
}

// Different pieces share extents, so repeats are dropped; nine remain, from 1 by 1 to 3 by 3.
std::vector<Extent> Extents() {
  std::vector<Extent> out;
  for (const Shape& s : Shapes()) {
    for (int rot = 0; rot < 4; ++rot) {
      int w = 0, h = 0;
      TurnedExtent(s, rot, &w, &h);
      const bool known = std::any_of(out.begin(), out.end(), [&](const Extent& e) { return e.width == w && e.height == h; });
      if (!known) out.push_back({w, h});
    }
  }
  return out;
}

}  // namespace zellory::catalogue
