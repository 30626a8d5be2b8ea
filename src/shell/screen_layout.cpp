/*
 * Update compares the window size with the one last applied, and Apply picks an arrangement
 * through Choose, refits the camera and then moves the listed objects. The camera goes first
 * because interface placements are projected through it. A drag on a placed slot postpones the
 * whole change, and Update retries each frame until it ends.
 */
#include "shell/screen_layout.h"

#include <algorithm>

#include "board/block_drag.h"
#include "engine/camera.h"
#include "engine/object.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "shell/camera_set.h"

namespace zellory {

namespace {

zel::Vec2 ScreenNow() {
  return {static_cast<float>(zel::Screen::width()), static_cast<float>(zel::Screen::height())};
}

bool AnyPieceDragged(zel::GameObject* o) {
  if (auto* slot = o->GetComponent<BlockDrag>(); slot && slot->dragging()) return true;
  return false;
}

// The canvas an interface element is drawn on: the canvas component of its root.
const zel::Canvas* CanvasOf(zel::GameObject* o) {
  while (o && o->parent()) o = o->parent();
  return o ? o->GetComponent<zel::Canvas>() : nullptr;
}

}  // namespace

int ScreenLayout::Choose(zel::Vec2 screen) const {
  int best = -1;
  float bestScale = 0;
  for (size_t i = 0; i < arrangements.size(); ++i) {
    const zel::Vec2 s = arrangements[i].contentSize;
    if (s.x <= 0 || s.y <= 0) continue;
    // The smaller ratio keeps the whole rectangle visible: a 1000x2000 window gives 10x16 content
    // min(100, 125) = 100 pixels per unit and 20x10 content min(50, 200) = 50, so the first wins.
    // On a tie the earlier entry stays.
    const float scale = std::min(screen.x / s.x, screen.y / s.y);
    if (best < 0 || scale > bestScale) {
      best = static_cast<int>(i);
      bestScale = scale;
    }
  }
  return best;
}

void ScreenLayout::Update() {
  const zel::Vec2 screen = ScreenNow();
  if (waiting_ || screen.x != appliedScreen_.x || screen.y != appliedScreen_.y) Apply();
}

void ScreenLayout::Apply() {
  const zel::Vec2 screen = ScreenNow();
  const int index = Choose(screen);
  if (index < 0) return;
  const Arrangement& a = arrangements[static_cast<size_t>(index)];
  // Check every placement before changing anything, so a drag never leaves the view half
  // rearranged.
  for (const Placement& p : a.placements) {
    if (p.object && AnyPieceDragged(p.object.get())) {
      waiting_ = true;
      return;
    }
  }
  waiting_ = false;
  appliedScreen_ = screen;
  current_ = a.name;
  CameraSet* cs = cameraSet.get();
  if (cs) {
    cs->contentCentre = a.contentCentre;
    cs->contentSize = a.contentSize;
    cs->Fit();
  }
  zel::Camera* cam = cs ? cs->gameObject()->GetComponent<zel::Camera>() : zel::Camera::main();
  for (const Placement& p : a.placements) {
    zel::GameObject* o = p.object.get();
    if (!o) continue;
    if (p.interfaceAtWorld) {
      const zel::Canvas* canvas = CanvasOf(o);
      if (!cam || !canvas || screen.x <= 0 || screen.y <= 0) continue;
      const zel::Vec3 px = cam->WorldToScreenPoint(p.position);  // origin bottom-left
      const float scale = std::min(screen.x / canvas->referenceSize.x, screen.y / canvas->referenceSize.y);
      zel::Vec3& at = o->transform().localPosition;
      // Pixels from the window's centre become canvas units: with a 1000x2000 window and a
      // 500x1000 reference the scale is 2, so x = 700 lands at (700 - 500) / 2 = 100.
      at.x = (px.x - screen.x / 2) / scale;
      at.y = (px.y - screen.y / 2) / scale;
      continue;
    }
    // The resting piece needs the slot's shift in world units, while the position assigned below
    // is local to the parent.
    const zel::Vec3 before = o->transform().position();
    o->transform().localPosition = p.position;
    o->transform().localRotation = p.rotation;
    if (auto* slot = o->GetComponent<BlockDrag>()) slot->MoveRestingPiece(o->transform().position() - before);
  }
  if (zel::GameObject* bg = background.get(); bg && cs) {
    const zel::Vec2 half = cs->HalfView();
    bg->transform().localPosition = {a.contentCentre.x, a.contentCentre.y, bg->transform().localPosition.z};
    if (auto* sr = bg->GetComponent<zel::SpriteRenderer>()) sr->size = {half.x * 2 + 0.4f, half.y * 2 + 0.4f};
  }
}

}  // namespace zellory
