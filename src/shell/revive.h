// The revive offer, opened at the end of a game without a new best score. It gives way to the
// score panel in the frame it opens; its revive button marks the next load as a continue.
#pragma once

#include "engine/behaviour.h"

namespace zellory {

class revive : public zel::Behaviour {
  ZEL_COMPONENT(revive)
  ZEL_OPERATIONS(revive, OnclickSkip, OnclickRevive)
 public:
  void OnEnable() override;
  // Closes the offer and opens the score panel.
  void OnclickSkip();
  // Closes the offer; the next start of the game scene keeps the score.
  void OnclickRevive();
};

}  // namespace zellory
