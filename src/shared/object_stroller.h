// ObjectStroller: the registry of shared scene objects (effect templates, the star counter, the
// end panels) that behaviours reach through ObjectStroller::Instance.
#pragma once

#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"

namespace zellory {

// How long a burst made from Blast stays before it is destroyed, in seconds.
inline constexpr float kBurstLifetime = 1.5f;

class ObjectStroller : public zel::Behaviour {
  ZEL_COMPONENT(ObjectStroller)
 public:
  static zel::Handle<ObjectStroller> Instance;

  zel::ObjRef Blast;             // burst where a cleared cell was (lives kBurstLifetime)
  zel::ObjRef BlastEffectHori;   // row sweep
  zel::ObjRef BlastEffectVert;   // column sweep
  zel::ObjRef Star;              // star counter
  zel::ObjRef highscorePanel, RevivePanel, scorePanel;
  std::vector<zel::ObjRef> Panels;

  void Awake() override;
};

}  // namespace zellory
