// Full rows and columns: the test after a drop that marks their cells and starts the sweeps, the
// highlight of the lines a preview would complete, and registering a cell as occupied.
#include <string>

#include "board/block.h"
#include "board/block_drag.h"
#include "board/calculation.h"
#include "board/game_manager.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "shared/object_stroller.h"
#include "shared/game_shared.h"

namespace zellory {

namespace {

// Sweep tints by colour sprite name, on the renderer's 0..1 scale; the values above 1 stand.
bool SweepTint(const zel::SpriteRef& shown, zel::Color* out) {
  if (!shown) return false;
  const std::string& n = shown->name;
  if (n == "Pink") *out = {255, 0, 64, 1};
  else if (n == "Yellow") *out = {1, 0.92156863f, 0.015686275f, 1};
  else if (n == "Blue") *out = {0, 0, 1, 1};
  else if (n == "Green") *out = {0, 1, 0, 1};
  else if (n == "Sky") *out = {0, 149, 255, 1};
  else return false;
  return true;
}

void TintSweep(zel::GameObject* sweep, const zel::SpriteRef& shown) {
  zel::Color tint;
  if (!SweepTint(shown, &tint) || sweep->transform().childCount() == 0) return;
  zel::GameObject* first = sweep->transform().GetChild(0)->gameObject();
  if (auto* sr = first->GetComponent<zel::SpriteRenderer>()) sr->color = tint;
  if (first->transform().childCount() > 0)
    if (auto* sr = first->transform().GetChild(0)->gameObject()->GetComponent<zel::SpriteRenderer>()) sr->color = tint;
}

// A sweep only plays once; its clone leaves the scene after its animation.
constexpr float kEffectLifetime = 1.5f;

// Position i (1..8) of the row (or column) through at.
zel::Vec2 LineCell(bool row, zel::Vec2 at, int i) {
  return row ? zel::Vec2{static_cast<float>(i), at.y} : zel::Vec2{at.x, static_cast<float>(-i)};
}

bool LineFull(bool row, zel::Vec2 at, bool withPreview) {
  for (int i = 1; i <= 8; ++i) {
    const zel::Vec2 p = LineCell(row, at, i);
    if (!Calculation::IsReserved(p) && !(withPreview && Calculation::IsReservedTemp(p))) return false;
  }
  return true;
}

zel::GameObject* CellAt(zel::Vec2 p) {
  const int i = Calculation::IndexOfReserved(p);
  return i >= 0 && i < static_cast<int>(Calculation::isReservedBlock.size()) ? Calculation::isReservedBlock[i].get()
                                                                            : nullptr;
}

}  // namespace

void Block::CheckDestroy() {
  const zel::Vec2 at = BoardPosition();
  DestroyBlock(LineFull(true, at, false), LineFull(false, at, false));
}

void Block::DestroyBlock(bool x, bool y) {
  const zel::Vec3 world = transform().position();
  Calculation::PutPos = world.xy();
  if (!x && !y) return;
  if (GameManager* gm = GameManager::Instance.get()) gm->CameraEffect();
  PlaySound(Sound::destroy);
  const zel::Vec2 at = BoardPosition();
  BlockDrag* slot = DragBlock.get();
  ObjectStroller* registry = ObjectStroller::Instance.get();
  auto mark = [&](zel::Vec2 p) {
    zel::GameObject* cell = CellAt(p);
    if (!cell || !slot) return;
    for (const zel::ObjRef& m : slot->DestroyableObj)
      if (m.get() == cell) return;
    slot->DestroyableObj.emplace_back(cell);
    cell->SetActive(false);
  };
  const zel::SpriteRef shown = ShownSprite(gameObject());
  if (x) {
    if (zel::GameObject* tmpl = registry ? registry->BlastEffectHori.get() : nullptr) {
      const zel::Vec3 own = tmpl->transform().position();
      zel::GameObject* sweep = zel::Instantiate(tmpl, own);
      sweep->transform().SetPosition({own.x, world.y, own.z});
      sweep->SetActive(true);
      TintSweep(sweep, shown);
      zel::Destroy(sweep, kEffectLifetime);
    }
    for (int i = 1; i <= 8; ++i) mark(LineCell(true, at, i));
  }
  if (y) {
    if (zel::GameObject* tmpl = registry ? registry->BlastEffectVert.get() : nullptr) {
      const zel::Vec3 own = tmpl->transform().position();
      zel::GameObject* sweep = zel::Instantiate(tmpl, own);
      sweep->transform().SetRotation(tmpl->transform().rotation());
      sweep->transform().SetPosition({world.x, own.y, own.z});
      sweep->SetActive(true);
      TintSweep(sweep, shown);
      zel::Destroy(sweep, kEffectLifetime);
    }
    for (int i = 1; i <= 8; ++i) mark(LineCell(false, at, i));
  }
}

void Block::RestoreHighlight() {
  for (const zel::ObjRef& o : SpriteChangedOBJ) {
    zel::GameObject* cell = o.get();
    if (!cell || cell->name == "Bomb") continue;
    if (Block* b = cell->GetComponent<Block>()) ShowSprite(cell, b->sprite);
  }
  SpriteChangedOBJ.clear();
}

void Block::CheckDestroyForColor() {
  RestoreHighlight();
  const zel::Vec2 at = BoardPosition();
  if (LineFull(true, at, true)) DestroyBlockForColor(true);
  if (LineFull(false, at, true)) DestroyBlockForColor(false);
}

void Block::DestroyBlockForColor(bool x) {
  const zel::Vec2 at = BoardPosition();
  for (int i = 1; i <= 8; ++i) {
    const zel::Vec2 p = LineCell(x, at, i);
    if (Calculation::IsReservedTemp(p)) continue;
    zel::GameObject* cell = CellAt(p);
    if (!cell) continue;
    if (cell->name != "Bomb" && cell->name != "Block Locker") ShowSprite(cell, sprite);
    SpriteChangedOBJ.emplace_back(cell);
  }
}

void Block::OnReserved() { Calculation::Reserve(transform().localPosition.xy(), gameObject()); }

}  // namespace zellory
