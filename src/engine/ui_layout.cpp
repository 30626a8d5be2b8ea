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

void LayOutCanvases(Scene& scene, Vec2 screen) {
  std::function<void(GameObject*, Vec2)> walk = [&](GameObject* o, Vec2 parentSize) {
    if (!o->activeSelf() || o->destroyed()) return;
    Vec2 own = parentSize;
    if (auto* r = o->GetComponent<UIRect>()) {
      if (r->stretch) {
        r->size = parentSize;
        o->transform().localPosition.x = 0;
        o->transform().localPosition.y = 0;
      } else if (r->anchored) {
        o->transform().localPosition.x = r->anchor.x * parentSize.x + r->offset.x;
        o->transform().localPosition.y = r->anchor.y * parentSize.y + r->offset.y;
      }
      own = r->size;
    }
    for (auto& ch : o->children()) walk(ch.get(), own);
  };
  for (auto& root : scene.roots()) {
    if (!root->activeSelf() || root->destroyed()) continue;
    auto* c = root->GetComponent<Canvas>();
    if (!c) continue;
    const Vec2 extent = CanvasExtent(*c, screen);
    for (auto& ch : root->children()) walk(ch.get(), extent);
  }
}

}  // namespace zel
