// starFxController: shows its effect objects one after another, one every `delay` seconds, and
// marks the sequence finished `delay` seconds after the last; the down-arrow key restarts it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"

namespace zellory {

class starFxController : public zel::Behaviour {
  ZEL_COMPONENT(starFxController)
 public:
  static zel::Handle<starFxController> myStarFxController;

  std::vector<zel::ObjRef> starFX;
  int32_t ea = 3;          // how many to show
  int32_t currentEa = 0;   // the next to show
  float delay = 0.3f;
  float currentDelay = 0;
  bool isEnd = false;
  int32_t idStar = 0;      // set in the scene; unused

  void Awake() override;
  void Start() override;
  void Update() override;
  void Reset();
};

}  // namespace zellory
