// AdManager: the advertising hooks. The game shows no ads, so every operation returns at once
// and controls bound to them do nothing.
#pragma once

#include "engine/behaviour.h"
#include "engine/object.h"

namespace zellory {

class AdManager : public zel::Behaviour {
  ZEL_COMPONENT(AdManager)
 public:
  void ShowRewarded(zel::GameObject* /*panelOrAnything*/) {}
  void ShowInterstitial() {}
  void InitWithGoogle() {}
  void RequestInterstitial() {}
  void RequestInterstitialNext() {}
  void RequestRewarded() {}
  void RequestRewardedNext() {}
  void RequestBanner() {}
  void RemoveBanner() {}
};

}  // namespace zellory
