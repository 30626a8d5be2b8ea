// Bomb: a countdown bomb on the board. It takes its place as an occupied cell before its first
// frame (replacing a cell that stood there), counts down once per drop, and at zero explodes: the
// heart offer opens when the player holds hearts, otherwise the game ends. A bomb that leaves the
// board (a clear, a blast, a spent heart) never explodes afterwards.
#pragma once

#include <cstdint>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/ui.h"

namespace zellory {

class Bomb : public zel::Behaviour {
  ZEL_COMPONENT(Bomb)
  ZEL_OPERATIONS(Bomb, GameOver, ShowHeart)
 public:
  // Scene data.
  zel::Handle<zel::Text> BombText;  // the remaining count
  int32_t Moves = 0;                // drops left before the explosion
  zel::ObjRef BombParticles;        // shown at the explosion
  zel::ObjRef BombParticlesAfter3;  // shown when the bomb takes the place of a cell at its start

  static constexpr float kExplosionDelay = 0.4f;
  static constexpr float kHeartOfferDelay = 1.0f;

  void Awake() override;
  // Takes its place before its first frame unless it was put there already.
  void Start() override;
  // Takes its place on the board now: a cell standing there goes, and the bomb is recorded as an
  // occupied cell and listed with the game manager. Once only.
  void TakePlace();
  void OnDestroy() override;

  // One drop: the count goes down; reaching zero schedules the explosion.
  void MoveCount();
  void GameOver();
  void ShowHeart();
  // The closing step alone (for a button).
  void GameOverSet();

  bool exploded() const { return exploded_; }
  // Whether the bomb stands in the occupancy record now.
  bool OnBoard() const;

 private:
  void ShowCount();
  bool placed_ = false;
  bool exploded_ = false;
};

}  // namespace zellory
