// Rot: the spinner shown while a reloaded game scene settles. The first one created in a run of
// the app hides itself at once (the first load has its play button); every later one hides its
// Button, turns clockwise for 1.4 s and then hides its parent with it.
#pragma once

#include "engine/behaviour.h"
#include "engine/handle.h"

namespace zellory {

class Rot : public zel::Behaviour {
  ZEL_COMPONENT(Rot)
  ZEL_OPERATIONS(Rot, StartTheGame)
 public:
  static constexpr float kTurnPerSecond = -150;  // degrees, clockwise on screen
  static constexpr float kShowSeconds = 1.4f;
  // Set by the first spinner of a run of the app, never cleared within it.
  static bool Is_started;

  zel::ObjRef Button;

  void Awake() override;
  void Update() override;
  void StartTheGame();
};

}  // namespace zellory
