// Picking a slot's piece up, dragging it with its snapped previews, and dropping it or sending it
// back to the slot. The drop re-checks its target cells when the release is handled, since another
// slot's drop may have taken them in the 0.1 s between the release and its handling.
#include <algorithm>

#include "board/block.h"
#include "board/block_drag.h"
#include "board/calculation.h"
#include "board/drag_fixed.h"
#include "board/game_manager.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/object.h"
#include "shared/level_hooks.h"
#include "shared/game_shared.h"

namespace zellory {

namespace {

zel::GameObject* PreviewOf(const zel::ObjRef& cell) {
  Block* b = cell ? cell->GetComponent<Block>() : nullptr;
  return b ? b->DublicateObject.get() : nullptr;
}

int SortingOrderOf(zel::GameObject* o) {
  auto* sr = o ? o->GetComponent<zel::SpriteRenderer>() : nullptr;
  return sr ? sr->sortingOrder : 0;
}

void SetSortingOrder(zel::GameObject* o, int order) {
  if (auto* sr = o ? o->GetComponent<zel::SpriteRenderer>() : nullptr) sr->sortingOrder = order;
}

}  // namespace

zel::Vec3 BlockDrag::PointerWorld() const {
  zel::Camera* cam = zel::Camera::main();
  return cam ? cam->ScreenToWorldPoint(zel::Input::mousePosition()) : zel::Input::mousePosition();
}

void BlockDrag::OnMouseDown() {
  if (Calculation::paused || Calculation::RotON || IsPointerDown || IsBlockPut) return;
  // Before the first fill there is nothing to pick up, and a press must not count as a drop.
  if (currentBlock.empty()) return;
  Pickup();
}

void BlockDrag::Pickup() {
  IsPointerDown = true;
  isDown = true;
  if (level_hooks::pieceLifted) level_hooks::pieceLifted();  // the tutorial hint goes
  Calculation::isReservedTemp.clear();
  GameManager::BlockDrag = this;
  PreBlock.clear();
  for (const zel::ObjRef& c : currentBlock) PreBlock.push_back(c ? c->transform().position() : zel::Vec3{});
  PlaySound(Sound::Swap);
  if (DragFixed* df = DragFixed::dragFixed.get()) df->LayOutPickup(this);
  GameManager* gm = GameManager::Instance.get();
  zel::GameObject* board = gm ? gm->BlockParent.get() : nullptr;
  // Moving the cells moves neither the camera nor the pointer: one look-up serves every cell.
  const zel::Vec3 pointer = PointerWorld();
  for (const zel::ObjRef& c : currentBlock) {
    zel::GameObject* cell = c.get();
    if (!cell) continue;
    if (cell->parent() != board) cell->transform().SetParent(board);
    SetSortingOrder(cell, SortingOrderOf(cell) + 1);
    Block* b = cell->GetComponent<Block>();
    if (b) b->DragBlock = this;
    for (const zel::ObjRef& g : currentBlock)
      if (Block* gb = g ? g->GetComponent<Block>() : nullptr) gb->ActualRot();
    cell->transform().localScale = {0.8f, 0.8f, 0.8f};
    mousePosition = pointer;
    if (b) b->Duplicate();
    zel::Vec3& lp = cell->transform().localPosition;
    lp.x = zel::RoundHalfEven(lp.x);
    lp.y = zel::RoundHalfEven(lp.y);
    for (const zel::ObjRef& g : currentBlock)
      if (Block* gb = g ? g->GetComponent<Block>() : nullptr) gb->FixedRot();
  }
  // The anchors stand on whole board positions, so a piece of odd width would sit half a cell
  // beside the pointer; the first drag step brings the piece's middle under it instead.
  float left = 1e9f, right = -1e9f;
  for (const zel::ObjRef& c : currentBlock) {
    if (!c) continue;
    left = std::min(left, c->transform().position().x);
    right = std::max(right, c->transform().position().x);
  }
  if (left <= right) mousePosition.x -= pointer.x - (left + right) / 2;
  DragStep();
}

void BlockDrag::DragStep() {
  Calculation::isReservedTemp.clear();
  const zel::Vec3 movement = PointerWorld() - mousePosition;
  // Every cell moves before any preview is placed: each preview tests the whole piece, and a
  // test that saw some cells not yet moved could show some previews and hide others, so that
  // a release would place part of the piece.
  for (const zel::ObjRef& c : currentBlock)
    if (zel::GameObject* cell = c.get()) cell->transform().SetPosition(cell->transform().position() + movement);
  KeepInView();
  for (const zel::ObjRef& c : currentBlock)
    if (Block* b = c ? c->GetComponent<Block>() : nullptr) b->DuplicateMovement();
  mousePosition = PointerWorld();
}

void BlockDrag::OnMouseDrag() {
  if (Calculation::paused || Calculation::RotON || !isDown) return;
  DragStep();
}

void BlockDrag::OnMouseUp() {
  // A drag that an overlay interrupted still has to end, or the slot would stay locked.
  if (Calculation::paused && !isDown) return;
  Invoke("OnMouseUpThan", 0.1f);
}

void BlockDrag::OnPointerDownTrue() { IsPointerDown = false; }

void BlockDrag::SendBack() {
  for (size_t i = 0; i < currentBlock.size(); ++i) {
    zel::GameObject* cell = currentBlock[i].get();
    if (!cell) continue;
    if (i < PreBlock.size()) cell->transform().SetPosition(PreBlock[i]);
    cell->transform().localScale = {0.4f, 0.4f, 0.4f};
    if (zel::GameObject* preview = PreviewOf(currentBlock[i])) {
      if (Block* pb = preview->GetComponent<Block>()) pb->RestoreHighlight();
      preview->SetActive(false);
    }
  }
}

void BlockDrag::OnMouseUpThan() {
  if (Calculation::paused) {
    if (isDown) {
      isDown = false;
      SendBack();
      Invoke("OnPointerDownTrue", 0.2f);
    }
    return;
  }
  if (Calculation::RotON) {
    if (!IsPut) {
      // The index follows the turn, so the fit check right after it and the next pickup's
      // layout use the orientation the player sees.
      rot = (rot + 1) % 4;
      OnRot();
      Calculation::RotON = false;
    }
    return;
  }
  if (!isDown) return;
  isDown = false;
  Invoke("OnPointerDownTrue", 0.2f);
  DestroyableObj.clear();

  if (Calculation::IsTutorialLevel()) {
    for (const zel::ObjRef& c : currentBlock) {
      if (!c || c->tag != "Level 1") continue;
      zel::GameObject* preview = PreviewOf(c);
      const zel::Vec3 at = preview ? preview->transform().localPosition : zel::Vec3{};
      const zel::Vec3 d = at - zel::Vec3{4, -5, at.z};
      if (!preview || d.x * d.x + d.y * d.y + d.z * d.z >= 1e-10f) {
        SendBack();
        return;
      }
    }
  }

  // Previews are shown or hidden together, so the first one decides before any cell moves.
  for (const zel::ObjRef& c : currentBlock) {
    zel::GameObject* preview = PreviewOf(c);
    if (c && (!preview || !preview->activeSelf())) {
      SendBack();
      return;
    }
  }
  // The previews were placed at the last drag step. Another slot's release handled since then may
  // have dropped onto the same cells, or a level cell of a board still being built stood up there,
  // so every target is checked again before any cell moves.
  for (const zel::ObjRef& c : currentBlock) {
    if (!c) continue;
    const zel::Vec2 at = Snap(PreviewOf(c)->transform().localPosition);
    if (!IsOnBoard(at) || Calculation::IsReserved(at)) {
      SendBack();
      return;
    }
  }
  for (const zel::ObjRef& c : currentBlock) {
    zel::GameObject* cell = c.get();
    if (!cell) continue;
    zel::GameObject* preview = PreviewOf(c);
    cell->transform().localScale = {0.8f, 0.8f, 0.8f};
    IsBlockPut = true;
    ++Calculation::NumOfMoves;
    cell->transform().localPosition = preview->transform().localPosition;
    preview->SetActive(false);
    Calculation::Reserve(Snap(cell->transform().localPosition), cell);
    SetSortingOrder(cell, -3);
    IsPut = true;
    ++Calculation::score;
  }
  // The previews have done their work; nothing reads them after the drop.
  for (const zel::ObjRef& c : currentBlock) {
    if (Block* b = c ? c->GetComponent<Block>() : nullptr) {
      if (zel::GameObject* preview = b->DublicateObject.get()) zel::Destroy(preview);
      b->DublicateObject = nullptr;
    }
  }
  PlaySound(Sound::Put);
  for (const zel::ObjRef& c : currentBlock)
    if (Block* b = c ? c->GetComponent<Block>() : nullptr) b->CheckDestroy();
  Calculation::score += static_cast<int32_t>(DestroyableObj.size());
  Invoke("BlockDestroy", 0.2f);
}

}  // namespace zellory
