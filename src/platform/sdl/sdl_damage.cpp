#include "platform/sdl/sdl_damage.h"

#include <algorithm>

namespace zel {

namespace {

// Areas this close are drawn as one: a few more pixels cost less than another pass over the list.
constexpr int kJoinGap = 8;

bool Near(const ScreenBox& a, const ScreenBox& b) {
  return a.x0 < b.x1 + kJoinGap && b.x0 < a.x1 + kJoinGap && a.y0 < b.y1 + kJoinGap && b.y0 < a.y1 + kJoinGap;
}

}  // namespace

ScreenBox ScreenBox::Union(const ScreenBox& o) const {
  if (empty()) return o;
  if (o.empty()) return *this;
  return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

ScreenBox ScreenBox::Intersection(const ScreenBox& o) const {
  ScreenBox r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  return r.empty() ? ScreenBox{} : r;
}

const SdlDamage::Result& SdlDamage::Next(const DrawList& list, const ShownFrame& shown,
                                          const std::vector<ScreenBox>& boxes, int outW, int outH, bool keepsFrame) {
  result_.full = false;
  result_.areas.clear();
  // A new shift moves the whole world (a shake): drawn again in full, which copies the layers.
  if (!known_ || !shown.SameFrame(list, outW, outH) || (keepsFrame && shownBoxes_.size() != shown.list.items.size())) {
    result_.full = true;
    return result_;
  }
  const size_t nOld = shown.list.items.size(), nNew = list.items.size();
  size_t lead = 0;
  while (lead < nOld && lead < nNew && shown.Same(lead, list, lead)) ++lead;
  if (lead == nOld && lead == nNew) return result_;  // unchanged
  if (!keepsFrame) {
    result_.full = true;  // every change is drawn in full: no areas to find
    return result_;
  }
  size_t tail = 0;
  while (tail < nOld - lead && tail < nNew - lead && shown.Same(nOld - 1 - tail, list, nNew - 1 - tail)) ++tail;
  MatchMiddle(list, shown, lead, nOld - tail, nNew - tail);
  for (size_t i = lead; i < nOld - tail; ++i)
    if (!oldMatched_[i - lead]) AddArea(shownBoxes_[i]);
  for (size_t i = lead; i < nNew - tail; ++i)
    if (!newMatched_[i - lead]) AddArea(boxes[i]);
  if (result_.areas.size() > kMaxAreas) {
    ScreenBox all;
    for (const ScreenBox& b : result_.areas) all = all.Union(b);
    result_.areas.assign(1, all);
  }
  // When most of the window changed, one plain redraw is cheaper than many clipped passes.
  long changed = 0;
  for (const ScreenBox& b : result_.areas) changed += b.area();
  if (changed * 5 > static_cast<long>(outW) * outH * 3) {
    result_.full = true;
    result_.areas.clear();
  }
  return result_;
}

// Marks which items of old [from, oldTo) and new [from, newTo) keep a partner in the same order.
void SdlDamage::MatchMiddle(const DrawList& list, const ShownFrame& shown, size_t from, size_t oldTo, size_t newTo) {
  const size_t a = oldTo - from, b = newTo - from;
  oldMatched_.assign(a, 0);
  newMatched_.assign(b, 0);
  if (a == 0 || b == 0 || a > kMaxMatch || b > kMaxMatch) return;
  auto same = [&](size_t o, size_t n) { return shown.Same(from + o, list, from + n); };
  // table(i, j): the longest common run of old [i, a) and new [j, b).
  const size_t w = b + 1;
  table_.assign((a + 1) * w, 0);
  for (size_t i = a; i-- > 0;)
    for (size_t j = b; j-- > 0;)
      table_[i * w + j] = same(i, j) ? static_cast<uint16_t>(table_[(i + 1) * w + j + 1] + 1)
                                     : std::max(table_[(i + 1) * w + j], table_[i * w + j + 1]);
  size_t i = 0, j = 0;
  while (i < a && j < b) {
    if (same(i, j)) {
      oldMatched_[i++] = 1;
      newMatched_[j++] = 1;
    } else if (table_[(i + 1) * w + j] >= table_[i * w + j + 1]) {
      ++i;
    } else {
      ++j;
    }
  }
}

void SdlDamage::AddArea(ScreenBox box) {
  if (box.empty()) return;
  for (bool joined = true; joined;) {
    joined = false;
    for (size_t k = 0; k < result_.areas.size(); ++k)
      if (Near(result_.areas[k], box)) {
        box = box.Union(result_.areas[k]);
        result_.areas.erase(result_.areas.begin() + static_cast<long>(k));
        joined = true;
        break;
      }
  }
  result_.areas.push_back(box);
}

}  // namespace zel
