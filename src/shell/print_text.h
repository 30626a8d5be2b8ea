// The diamond counter label: follows the stored diamond count, rewriting the label only when the
// value changed.
#pragma once

#include "engine/behaviour.h"

namespace zellory {

class PrintText : public zel::Behaviour {
  ZEL_COMPONENT(PrintText)
 public:
  // Which kind of label the object carries: a label in the world when set, an interface label
  // otherwise. Both are the engine's Text here, so it only documents the scene.
  bool IsTextMesh = false;

  void Update() override;
};

}  // namespace zellory
