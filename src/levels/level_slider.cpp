/*
 * Numbers the level buttons and moves the list with the pointer. MouseDown stores the pointer's
 * height, and each MouseDrag shifts the objects by the change since the last call, so a press has
 * to come first.
 */
#include "levels/level_slider.h"

#include <algorithm>
#include <string>

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/ui.h"

namespace zellory {

void LevelSlider::Awake() {
  zel::GameObject* list = Level.get();
  if (!list) return;
  int k = 0;
  for (const auto& button : list->children()) {
    // LevelButton reads its level back from this name, so the order of the children decides the
    // numbers.
    button->name = "Level " + std::to_string(++k);
    if (button->transform().childCount() > 0)
      if (auto* label = button->transform().GetChild(0)->gameObject()->GetComponent<zel::Text>()) label->text = button->name;
  }
}

float LevelSlider::PointerY() const {
  const zel::Vec3 px = zel::Input::mousePosition();
  const zel::GameObject* list = Level.get();
  const zel::Canvas* canvas = nullptr;
  for (const zel::GameObject* a = list; a && !canvas; a = a->parent()) canvas = a->GetComponent<zel::Canvas>();
  if (canvas) {
    // The engine fits the canvas's reference frame into the screen, centred.
    const float w = static_cast<float>(zel::Screen::width()), h = static_cast<float>(zel::Screen::height());
    // With a 1080 x 1920 frame on a 540 x 1200 screen the scale is min(0.5, 0.625) = 0.5, and
    // pixel height 900 becomes (900 - 600) / 0.5 = 600.
    const float scale = std::min(w / canvas->referenceSize.x, h / canvas->referenceSize.y);
    return scale > 0 ? (px.y - h / 2) / scale : 0;
  }
  const zel::Camera* cam = zel::Camera::main();
  return cam ? cam->ScreenToWorldPoint(px).y : px.y;
}

void LevelSlider::MouseDown() { MousePosition = PointerY(); }

void LevelSlider::MouseDrag() {
  const float y = PointerY();
  const float dy = y - MousePosition;
  for (size_t k = 0; k < ToMoveOBJ.size() && k < 3; ++k) {
    zel::GameObject* o = ToMoveOBJ[k].get();
    if (!o) continue;
    o->transform().SetPosition(o->transform().position() + zel::Vec3{0, dy, 0});
    if (auto* body = o->GetComponent<zel::Rigidbody>()) body->AddForce({0, Smoothness * dy, 0});
  }
  // Without this each call would add the whole way since the press: from 0, drags to 10 and 15
  // would move the list by 25.
  MousePosition = y;
}

}  // namespace zellory
