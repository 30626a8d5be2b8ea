// Bomb: a countdown bomb on the board. Every drop counts the bombs of GameManager::BombList down
// through MoveCount; the explosion at zero comes with the countdown bombs themselves.
#pragma once

#include <cstdint>

#include "engine/behaviour.h"

namespace zellory {

class Bomb : public zel::Behaviour {
  ZEL_COMPONENT(Bomb)
 public:
  int32_t Moves = 0;  // remaining drops before the explosion
  void MoveCount() { --Moves; }
};

}  // namespace zellory
