// The interface's layout pass: a canvas fills the window, and elements that ask for it follow
// their parent's rectangle (stretched over it, or pinned to an edge or a corner of it), so panels
// dim the whole window and the top bar sits in its corners whatever the window's shape.
#include <algorithm>
#include <functional>

#include "engine/object.h"
#include "engine/scene.h"
#include "engine/ui.h"

namespace zel {

Vec2 CanvasExtent(const Canvas& canvas, Vec2 screen) {
  const Vec2 ref = canvas.referenceSize;
  if (screen.x <= 0 || screen.y <= 0 || ref.x <= 0 || ref.y <= 0) return ref;
  const float scale = std::min(screen.x / ref.x, screen.y / ref.y);
  return {std::max(ref.x, screen.x / scale), std::max(ref.y, screen.y / scale)};
}

bool CanvasLayout::PlanHolds(const Scene& scene) const {
  // The roots stamp first: the canvases of a plan made for another scene are not read.
  if (rootsAt_ != scene.rootsStamp()) return false;
  for (size_t i = 0; i < canvases_.size(); ++i)
    if (canvasesAt_[i] != scene.StampUnder(canvases_[i]->gameObject())) return false;
  return true;
}

void CanvasLayout::Plan(Scene& scene) {
  canvases_.clear();
  canvasesAt_.clear();
  elements_.clear();
  // Depth first, parents before children: an element's rectangle is laid out before those that
  // follow it. Inactive or destroyed objects are passed over with everything below them.
  std::function<void(GameObject*, int)> walk = [&](GameObject* o, int follows) {
    if (!o->activeSelf() || o->destroyed()) return;
    if (auto* r = o->GetComponent<UIRect>()) {
      elements_.push_back(Element{o, r, follows});
      follows = static_cast<int>(elements_.size()) - 1;
    }
    for (auto& ch : o->children()) walk(ch.get(), follows);
  };
  for (auto& root : scene.roots()) {
    if (!root->activeSelf() || root->destroyed()) continue;
    auto* c = root->GetComponent<Canvas>();
    if (!c) continue;
    canvases_.push_back(c);
    canvasesAt_.push_back(scene.StampUnder(root.get()));
    const int canvas = -static_cast<int>(canvases_.size());
    for (auto& ch : root->children()) walk(ch.get(), canvas);
  }
  rootsAt_ = scene.rootsStamp();
}

void CanvasLayout::Run(Scene& scene, Vec2 screen) {
  if (!PlanHolds(scene)) Plan(scene);
  extents_.clear();
  for (const Canvas* c : canvases_) extents_.push_back(CanvasExtent(*c, screen));
  for (const Element& e : elements_) {
    const Vec2 parentSize = e.follows >= 0 ? elements_[e.follows].rect->size : extents_[-1 - e.follows];
    UIRect* r = e.rect;
    Transform& t = e.object->transform();
    if (r->stretch) {
      r->size = parentSize;
      t.localPosition.x = 0;
      t.localPosition.y = 0;
    } else if (r->anchored) {
      t.localPosition.x = r->anchor.x * parentSize.x + r->offset.x;
      t.localPosition.y = r->anchor.y * parentSize.y + r->offset.y;
    }
  }
}

}  // namespace zel
