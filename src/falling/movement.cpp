/*
 * Changes the falling piece by testing its target positions first and writing them only if they
 * are open. A fall step shifts the piece or lands it; landing puts its cells into the occupancy
 * record and reports to FallingGame. From then until the game supplies a new piece currentBlock is
 * empty, and steps, moves and turns do nothing. After a row is cleared, FallingGame calls
 * OnDestroyBlock to settle the cells above it.
 */
#include "falling/movement.h"

#include <algorithm>
#include <string>

#include "board/block.h"
#include "board/calculation.h"
#include "engine/log.h"
#include "engine/object.h"
#include "falling/falling_game.h"

namespace zellory {

zel::Handle<Movement> Movement::Instance;

namespace {

zel::Vec2 CellPosition(const zel::GameObject* o) { return Snap(o->transform().localPosition); }

}  // namespace

void Movement::Awake() {
  Instance = this;
  InvokeRepeating("OnMoveDown", period_, period_);
}

bool Movement::Open(zel::Vec2 p) { return InField(p) && !Calculation::IsReserved(p); }

bool Movement::Shift(float dx, float dy) {
  if (currentBlock.empty()) return false;
  for (const zel::ObjRef& c : currentBlock) {
    if (!c) return false;
    const zel::Vec2 p = CellPosition(c.get());
    if (!Open({p.x + dx, p.y + dy})) return false;
  }
  // All tested first, then all moved: the piece moves whole or not at all.
  for (const zel::ObjRef& c : currentBlock) {
    zel::Vec3& lp = c->transform().localPosition;
    const zel::Vec2 p = CellPosition(c.get());
    lp.x = p.x + dx;
    lp.y = p.y + dy;
  }
  return true;
}

void Movement::OnMoveLeft() { Shift(-1, 0); }

void Movement::OnMoveRight() { Shift(1, 0); }

void Movement::OnMoveDown() {
  if (currentBlock.empty()) return;
  bool lands = false;
  for (const zel::ObjRef& c : currentBlock) {
    if (!c) continue;
    const zel::Vec2 p = CellPosition(c.get());
    // The field's floor is no recorded cell, so row -14 needs its own test. The piece's own cells
    // are not in the record while it falls, so an upper cell is not held up by the one beneath it.
    if (p.y <= kBottom || Calculation::IsReserved({p.x, p.y - 1})) lands = true;
  }
  if (lands)
    Land();
  else
    Shift(0, -1);
}

void Movement::Land() {
  std::vector<zel::ObjRef> landed;
  // currentBlock is emptied before the game hears of the landing, since CreateNewBlock refuses to
  // bring in a piece while it holds cells.
  landed.swap(currentBlock);
  for (const zel::ObjRef& c : landed)
    if (c)
      if (Block* b = c->GetComponent<Block>()) b->OnReserved();
  // The next piece, its colour and the rows it completed are the game's to handle.
  if (FallingGame* game = FallingGame::Instance.get()) game->OnLanded(landed);
}

bool Movement::GhostsOpen(size_t n) const {
  for (size_t k = 0; k < n; ++k)
    if (!Open(CellPosition(RotBot[k].get()))) return false;
  return true;
}

void Movement::MoveGhosts(size_t n, float dx) {
  for (size_t k = 0; k < n; ++k) RotBot[k]->transform().localPosition.x += dx;
}

void Movement::OnModeRotate() {
  const size_t n = currentBlock.size();
  // A turn needs a ghost for each falling cell; with too few it does nothing.
  if (n == 0 || RotBot.size() < n) return;
  for (size_t k = 0; k < n; ++k)
    if (!currentBlock[k] || !RotBot[k]) return;
  zel::GameObject* pivot = RotBot[0].get();
  zel::GameObject* home = pivot->parent();
  for (size_t k = 0; k < n; ++k) {
    zel::GameObject* ghost = RotBot[k].get();
    ghost->transform().localPosition = currentBlock[k]->transform().localPosition;
    if (k > 0) ghost->transform().SetParent(pivot, true);
  }
  pivot->transform().Rotate(-90);  // clockwise on screen; the others turn with it about cell 0
  // Back under the common parent, the ghosts' local positions are in field coordinates again,
  // which the open test and the copy to the piece both rely on.
  for (size_t k = 1; k < n; ++k) RotBot[k]->transform().SetParent(home, true);

  // In place, then one column left, then one column right of the turned place.
  bool open = GhostsOpen(n);
  if (!open) {
    zel::Debug::Log(kTurnBlockedLog);
    MoveGhosts(n, -1);
    open = GhostsOpen(n);
  }
  if (!open) {
    zel::Debug::Log(kTurnBlockedLog);
    // The ghosts already stand one column left, so moving by 2 puts them one column right of the
    // turned place.
    MoveGhosts(n, 2);
    open = GhostsOpen(n);
  }
  if (!open) {
    zel::Debug::Log(kTurnBlockedLog);
    // The piece has not been touched, and the displaced ghosts do not matter because the next turn
    // starts by copying the piece's positions again.
    return;
  }
  for (size_t k = 0; k < n; ++k)
    currentBlock[k]->transform().localPosition = Calculation::intConverter(RotBot[k]->transform().localPosition);
}

// The pending step is cancelled first, or the old and new repeats would both move the piece. The
// first step at the new pace comes after one full period.
void Movement::OnMoveDownWithMoreSpeed(float TimeSpeed) {
  CancelInvoke("OnMoveDown");
  period_ = TimeSpeed;
  InvokeRepeating("OnMoveDown", TimeSpeed, TimeSpeed);
}

void Movement::OnDestroyBlock() {
  Calculation::isReserved.clear();
  zel::Debug::Log(std::to_string(Calculation::isReserved.size()));
  auto& cells = Calculation::isReservedBlock;
  // A cell destroyed behind the record's back leaves it, so the two lists stay paired.
  cells.erase(std::remove_if(cells.begin(), cells.end(), [](const zel::ObjRef& c) { return !c; }), cells.end());
  for (const zel::ObjRef& c : cells) {
    zel::Vec3& lp = c->transform().localPosition;
    // With the line at -13 and a drop of 1, a cell at -12 goes to -13 while one at -14 stays. The
    // falling piece is not in this list and keeps its place.
    if (lp.y > static_cast<float>(Calculation::YupGravity)) lp.y -= static_cast<float>(moveDowm);
    Calculation::isReserved.push_back(lp.xy());
  }
}

}  // namespace zellory
