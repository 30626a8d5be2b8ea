// The heart shop: five hearts for ten diamonds, buyable only while the balance allows.
#pragma once

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/ui.h"

namespace zellory {

class BuyPanel : public zel::Behaviour {
  ZEL_COMPONENT(BuyPanel)
  ZEL_OPERATIONS(BuyPanel, OnCompleted)
 public:
  static constexpr int kHearts = 5;
  static constexpr int kPrice = 10;

  zel::ObjRef Life;                   // the picture replayed after a purchase
  zel::Handle<zel::Button> BUYButton;

  void OnEnable() override;
  // The purchase; the button is usable only with enough diamonds, and the purchase checks too.
  void OnCompleted();

  static bool CanAfford(int diamonds) { return diamonds > kPrice - 1; }
};

}  // namespace zellory
