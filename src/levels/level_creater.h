// LevelCreater: the level builder. So far it registers itself and holds the tutorial hint that a
// pickup hides.
#pragma once

#include "engine/behaviour.h"
#include "engine/handle.h"

namespace zellory {

class LevelCreater : public zel::Behaviour {
  ZEL_COMPONENT(LevelCreater)
 public:
  static zel::Handle<LevelCreater> Instance;
  zel::ObjRef TutorialImage;
  zel::ObjRef Boom;  // the countdown bomb that went off last, kept while the heart offer is open

  void Awake() override;
};

}  // namespace zellory
