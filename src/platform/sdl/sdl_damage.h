// Changed areas: which parts of the window a new draw list paints differently from the one on
// screen. Items are matched in order (a longest common subsequence of equal items); every pixel
// that only matched items cover is painted exactly as before, so only the boxes of the unmatched
// items, old and new, need drawing again. A renderer that keeps its frame between presents (the
// software one) then redraws just those areas. Boxes are where items show, with the list's shift;
// a change of shift moves the whole world, so it draws everything.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/draw_list.h"
#include "platform/sdl/sdl_shown_frame.h"

namespace zel {

// Whole pixels [x0, x1) x [y0, y1); empty when x1 <= x0 or y1 <= y0.
struct ScreenBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  long area() const { return empty() ? 0 : static_cast<long>(x1 - x0) * (y1 - y0); }
  bool Intersects(const ScreenBox& o) const {
    return !empty() && !o.empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
  }
  bool Contains(const ScreenBox& o) const { return o.empty() || (x0 <= o.x0 && y0 <= o.y0 && o.x1 <= x1 && o.y1 <= y1); }
  ScreenBox Union(const ScreenBox& o) const;
  ScreenBox Intersection(const ScreenBox& o) const;
};

class SdlDamage {
 public:
  // Areas kept apart at most; more are joined into their bounding box.
  static constexpr size_t kMaxAreas = 8;
  // Lists whose differing middles are longer than this are not matched item by item.
  static constexpr size_t kMaxMatch = 384;

  struct Result {
    bool full = false;              // draw everything: first frame, new size or colour, or most changed
    std::vector<ScreenBox> areas;   // otherwise these; none when nothing changed
    bool unchanged() const { return !full && areas.empty(); }
  };

  // Compares the list, drawn at outW x outH, with the one on screen. With keepsFrame (the target
  // keeps its frame, so a partial redraw can follow) it says which areas changed, from each
  // item's box (`boxes`, as drawn); without, only whether anything did (`full`).
  const Result& Next(const DrawList& list, const ShownFrame& shown, const std::vector<ScreenBox>& boxes, int outW,
                     int outH, bool keepsFrame = true);
  // The list compared last was drawn, with these boxes: the shown frame holds it now.
  void Remember(const std::vector<ScreenBox>& boxes) {
    shownBoxes_ = boxes;
    known_ = true;
  }
  // The next comparison draws everything (the screen was drawn by someone else, or lost).
  void Forget() { known_ = false; }

 private:
  void MatchMiddle(const DrawList& list, const ShownFrame& shown, size_t from, size_t oldTo, size_t newTo);
  void AddArea(ScreenBox box);

  bool known_ = false;
  std::vector<ScreenBox> shownBoxes_;
  Result result_;
  // Reused from frame to frame: the match table and which items found a partner.
  std::vector<uint16_t> table_;
  std::vector<char> oldMatched_, newMatched_;
};

}  // namespace zel
