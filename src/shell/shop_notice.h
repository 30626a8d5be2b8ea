// The heart shop's answers to the player: the hearts they hold, and a clear "not enough diamonds"
// when they press BUY without the price. The BUY button stays unusable while the balance is short;
// a cover over it takes that press instead, so the player is told why nothing was bought.
#pragma once

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/ui.h"

namespace zellory {

class ShopNotice : public zel::Behaviour {
  ZEL_COMPONENT(ShopNotice)
  ZEL_OPERATIONS(ShopNotice, HideNotice)
 public:
  static constexpr float kNoticeSeconds = 2.0f;

  zel::Handle<zel::Button> buyButton;
  zel::ObjRef shortCover;  // a pressable cover over BUY, shown while BUY is unusable
  zel::ObjRef notice;      // "Not enough diamonds"
  zel::Handle<zel::Text> heartCount;

  void OnEnable() override;
  void Update() override;
  // The cover's press: the notice and the error sound.
  void TooFewDiamonds();
  void HideNotice();
};

}  // namespace zellory
