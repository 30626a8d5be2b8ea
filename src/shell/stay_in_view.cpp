#include "shell/stay_in_view.h"

#include <algorithm>

#include "board/block_drag.h"
#include "engine/animation.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "shell/settings_info.h"

namespace zellory {

namespace {

// Boxes that merely touch do not cover each other; the margin absorbs rounding.
constexpr float kTouch = 1e-4f;
constexpr float kScaleStep = 0.1f;

float Within(float at, float lo, float hi) { return lo > hi ? (lo + hi) / 2 : std::clamp(at, lo, hi); }

float Covered(const StayInView::Box& a, const std::vector<StayInView::Box>& boxes) {
  float sum = 0;
  for (const StayInView::Box& b : boxes) {
    const float w = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
    const float h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
    if (w > kTouch && h > kTouch) sum += w * h;
  }
  return sum;
}

// The cells the drop showing this praise clears: marked by a slot, leaving the board at the end
// of this frame. Each is the unit square around its place on the board.
std::vector<StayInView::Box> ClearedCells() {
  std::vector<StayInView::Box> out;
  for (const BlockDrag* slot : zel::FindObjectsOfType<BlockDrag>()) {
    for (const zel::ObjRef& ref : slot->DestroyableObj) {
      const zel::GameObject* cell = ref.get();
      if (!cell || !cell->destroyPending()) continue;
      const zel::GameObject* board = cell->parent();
      const float half = 0.5f * (board ? board->transform().lossyScale().x : 1.0f);
      const zel::Vec3 c = cell->transform().position();
      out.push_back({c.x - half, c.y - half, c.x + half, c.y + half});
    }
  }
  return out;
}

}  // namespace

StayInView::Box StayInView::LabelBox(zel::Vec2 at, float scale, float up) const {
  const float hw = halfWidth * scale, hh = halfHeight * scale;
  return {at.x - hw, at.y - hh, at.x + hw, at.y + hh + up};
}

StayInView::Spot StayInView::Place(zel::Vec2 want, float up, const std::vector<Box>& avoid) const {
  Spot best;
  bool found = false;
  for (float scale = 1; scale >= leastScale - kTouch; scale -= kScaleStep) {
    const float hw = halfWidth * scale, hh = halfHeight * scale;
    const float loX = areaMin.x + hw, hiX = areaMax.x - hw;
    const float loY = areaMin.y + hh, hiY = areaMax.y - hh - up;
    // The places worth trying: the wanted one kept inside, the area's edges, and every place
    // where the label just touches an avoided box from one side.
    std::vector<float> xs = {Within(want.x, loX, hiX), Within(loX, loX, hiX), Within(hiX, loX, hiX)};
    std::vector<float> ys = {Within(want.y, loY, hiY), Within(loY, loY, hiY), Within(hiY, loY, hiY)};
    for (const Box& b : avoid) {
      for (float x : {b.x0 - hw, b.x1 + hw})
        if (x >= loX - kTouch && x <= hiX + kTouch) xs.push_back(x);
      for (float y : {b.y1 + hh, b.y0 - hh - up})
        if (y >= loY - kTouch && y <= hiY + kTouch) ys.push_back(y);
    }
    Spot here;
    float hereDistance = 0;
    bool any = false;
    for (float x : xs) {
      for (float y : ys) {
        const float covered = Covered(LabelBox({x, y}, scale, up), avoid);
        const float distance = (x - want.x) * (x - want.x) + (y - want.y) * (y - want.y);
        if (!any || covered < here.covered || (covered == here.covered && distance < hereDistance)) {
          here = {{x, y}, scale, covered};
          hereDistance = distance;
          any = true;
        }
      }
    }
    if (!found || here.covered < best.covered) {
      best = here;
      found = true;
    }
    if (best.covered == 0) break;
  }
  return best;
}

void StayInView::OnEnable() {
  zel::GameObject* root = gameObject()->parent();
  if (!root) return;
  const bool still = MotionReduced();
  if (auto* anim = gameObject()->GetComponent<zel::Animator>()) {
    anim->Play(still ? "still" : "rise");
  }
  const float up = still ? 0 : rise;
  zel::Vec3 at = root->transform().position();
  const Spot spot = Place({at.x, at.y + lift}, up, ClearedCells());
  at.x = spot.at.x;
  at.y = spot.at.y;
  root->transform().SetPosition(at);
  transform().localPosition.x = 0;
  // The label and its glow shrink together; the root's own scale is the pop-in's.
  for (const auto& child : root->children()) child->transform().localScale = {spot.scale, spot.scale, spot.scale};
}

}  // namespace zellory
