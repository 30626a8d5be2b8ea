// Movement: the falling piece of the falling-piece mode. A repeating fall step moves it down a row
// at a time; the controls move it a column left or right, turn it a quarter turn clockwise about
// its cell 0 (with one try a column left and one a column right when the turn is blocked), and
// change the pace of the fall. A piece lands when it can fall no further, and its cells join the
// occupancy record. A move or turn that would leave the field or enter an occupied position
// does nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace zellory {

class Movement : public zel::Behaviour {
  ZEL_COMPONENT(Movement)
  ZEL_OPERATIONS(Movement, OnMoveDown, OnMoveLeft, OnMoveRight, OnModeRotate, OnDestroyBlock)
 public:
  static zel::Handle<Movement> Instance;

  // The field: columns 1 to 10, rows -1 (top) to -14 (bottom), in the cells' parent's space.
  static constexpr int kLeft = 1, kRight = 10, kTop = -1, kBottom = -14;
  static constexpr float kFallPeriod = 0.7f;
  // The line the turn writes each time a try is blocked.
  static constexpr const char* kTurnBlockedLog = "fdsdfdfsdfds";

  std::vector<zel::ObjRef> currentBlock;  // the falling cells; cell 0 is the pivot of a turn
  std::vector<zel::ObjRef> RotBot;        // ghost cells, siblings of the falling cells
  int32_t moveDowm = 1;                   // rows the settling step moves cells down
  zel::ObjRef ParentBLock;                // the cells' parent

  void Awake() override;

  void OnMoveDown();
  void OnMoveLeft();
  void OnMoveRight();
  void OnModeRotate();
  void OnMoveDownWithMoreSpeed(float TimeSpeed);
  void OnDestroyBlock();

  // Seconds between two fall steps now.
  float fallPeriod() const { return period_; }

  static bool InField(zel::Vec2 p) { return p.x >= kLeft && p.x <= kRight && p.y <= kTop && p.y >= kBottom; }
  // A position a falling cell may take: inside the field and not occupied.
  static bool Open(zel::Vec2 p);

 private:
  // Moves every cell by (dx, dy) when every moved position is open; false (nothing moved) otherwise.
  bool Shift(float dx, float dy);
  // Whether every ghost of the first n stands on an open position.
  bool GhostsOpen(size_t n) const;
  void MoveGhosts(size_t n, float dx);
  void Land();

  float period_ = kFallPeriod;
};

}  // namespace zellory
