/*
 * Lets the pointer pick up a cell, carry it and drop it on a free board square. A press stores the
 * start position and grab offset that the later drag and release rely on. Dragging moves the cell
 * in world space, while snapping and the free test use its local position, so its parent must be
 * the board.
 */
#include "scene/demo_drag_cell.h"

#include <string>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/sprite.h"
#include "scene/demo_art.h"

namespace zellory {

// With no main camera the cell's own position stands in, so the grab offset is zero and the cell
// stays put.
zel::Vec3 DemoDragCell::PointerWorld() const {
  zel::Camera* cam = zel::Camera::main();
  if (!cam) return transform().position();
  zel::Vec3 w = cam->ScreenToWorldPoint(zel::Input::mousePosition());
  w.z = 0;
  return w;
}

bool DemoDragCell::OnBoard(zel::Vec2 square) { return square.x >= 1 && square.x <= 8 && square.y <= -1 && square.y >= -8; }

// The cell's own start square counts as free unless the scene lists it in occupied.
bool DemoDragCell::Free(zel::Vec2 square) const {
  for (const zel::Vec2& o : occupied)
    if (o == square) return false;
  return true;
}

void DemoDragCell::Update() {
  // The sound is made once the first frame is on screen, so it never delays it.
  auto* source = gameObject()->GetComponent<zel::AudioSource>();
  if (source && !source->clip && zel::Time::frameCount() > 1) source->clip = demo::DropSound();
}

void DemoDragCell::OnMouseDown() {
  pickedAt_ = transform().localPosition;
  // Keeping this offset stops the cell from jumping its centre to the pointer when it is picked
  // up.
  grab_ = transform().position() - PointerWorld();
  transform().localScale = {1.12f, 1.12f, 1};
  if (auto* sr = gameObject()->GetComponent<zel::SpriteRenderer>()) sr->sortingOrder = liftedOrder;
}

void DemoDragCell::OnMouseDrag() { transform().SetPosition(PointerWorld() + grab_); }

void DemoDragCell::OnMouseUp() {
  transform().localScale = zel::Vec3::one();
  if (auto* sr = gameObject()->GetComponent<zel::SpriteRenderer>()) sr->sortingOrder = restingOrder;
  const zel::Vec3 local = transform().localPosition;
  // Local (2.6, -3.4) snaps to (3, -3); 4.5 goes to 4, the even neighbour.
  const zel::Vec2 square{zel::RoundHalfEven(local.x), zel::RoundHalfEven(local.y)};
  if (!OnBoard(square) || !Free(square)) {
    transform().localPosition = pickedAt_;
    if (zel::Text* t = label.get()) t->text = OnBoard(square) ? "That square is taken: try another" : "Drop it on the board";
    return;
  }
  transform().localPosition = {square.x, square.y, 0};
  // Reached just by accepted drops; a refused one has already returned.
  ++drops_;
  if (zel::Text* t = label.get())
    t->text = "Dropped on column " + std::to_string(static_cast<int>(square.x)) + ", row " +
              std::to_string(static_cast<int>(-square.y));
  if (auto* source = gameObject()->GetComponent<zel::AudioSource>(); source && source->clip) source->Play();
}

}  // namespace zellory
