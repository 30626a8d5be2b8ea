// The dragged piece and the window: the piece stays inside the camera's view however far the
// pointer goes, and a piece resting in its slot follows the slot when the layout moves it.
#include <algorithm>

#include "board/block_drag.h"
#include "engine/camera.h"
#include "engine/object.h"

namespace zellory {

void BlockDrag::KeepInView() {
  zel::Camera* cam = zel::Camera::main();
  if (!cam || zel::Screen::height() <= 0) return;
  const float halfH = cam->orthographicSize;
  const float halfW = halfH * static_cast<float>(zel::Screen::width()) / static_cast<float>(zel::Screen::height());
  const zel::Vec3 c = cam->gameObject()->transform().position();
  constexpr float kHalfCell = 0.5f;
  float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
  for (const zel::ObjRef& cell : currentBlock) {
    if (!cell) continue;
    const zel::Vec3 p = cell->transform().position();
    left = std::min(left, p.x - kHalfCell);
    right = std::max(right, p.x + kHalfCell);
    bottom = std::min(bottom, p.y - kHalfCell);
    top = std::max(top, p.y + kHalfCell);
  }
  if (left > right) return;
  // The top edge stays in view (the piece is lifted above the finger and would leave first);
  // elsewhere the cells' centres do, so a piece can still be pushed half off the board's side
  // (a ninth column) to show it does not fit there.
  const float viewL = c.x - halfW, viewR = c.x + halfW, viewB = c.y - halfH, viewT = c.y + halfH;
  float dx = 0, dy = 0;
  if (right - kHalfCell > viewR) dx = viewR - (right - kHalfCell);
  if (left + kHalfCell + dx < viewL) dx = viewL - (left + kHalfCell);
  if (bottom + kHalfCell < viewB) dy = viewB - (bottom + kHalfCell);
  if (top + dy > viewT) dy = viewT - top;
  if (dx == 0 && dy == 0) return;
  for (const zel::ObjRef& cell : currentBlock)
    if (cell) cell->transform().SetPosition(cell->transform().position() + zel::Vec3{dx, dy, 0});
}

void BlockDrag::MoveRestingPiece(zel::Vec3 delta) {
  if (isDown || IsPut) return;
  if (zel::GameObject* root = BlockParent.get(); root && root->parent() != gameObject())
    root->transform().SetPosition(root->transform().position() + delta);
  for (const zel::ObjRef& cell : currentBlock)
    if (cell && cell->parent() != BlockParent.get())
      cell->transform().SetPosition(cell->transform().position() + delta);
  for (zel::Vec3& p : PreBlock) p = p + delta;
}

}  // namespace zellory
