// Earn_Panel: the reward panel. Visiting the social page grants 5 gold medals and the video
// channel 10, on every press; a marker shows once each was visited.
#pragma once

#include "engine/behaviour.h"
#include "engine/handle.h"

namespace zellory {

class Earn_Panel : public zel::Behaviour {
  ZEL_COMPONENT(Earn_Panel)
  ZEL_OPERATIONS(Earn_Panel, OnClickFB, OnClickU2B)
 public:
  static constexpr int kSocialReward = 5;
  static constexpr int kVideoReward = 10;

  zel::ObjRef FB;   // shown once the social page was visited
  zel::ObjRef Y2b;  // shown once the video channel was visited

  void OnEnable() override;
  void OnClickFB();
  void OnClickU2B();

 private:
  void ShowMarkers();
};

}  // namespace zellory
