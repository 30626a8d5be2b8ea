// What the settings panel tells about this copy of the game: its version in the footer, whether
// anything here can vibrate, and the stored "reduce motion" switch with its label.
#pragma once

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/ui.h"

namespace zellory {

class SettingsInfo : public zel::Behaviour {
  ZEL_COMPONENT(SettingsInfo)
 public:
  zel::Handle<zel::Text> versionLabel;
  zel::ObjRef vibrationNote;  // shown when no device can vibrate
  zel::Handle<zel::Text> motionLabel;

  void OnEnable() override;
  // The motion switch's press: flips the stored switch.
  void ToggleMotion();
  void Refresh();
};

// The stored "reduce motion" switch is on.
bool MotionReduced();

}  // namespace zellory
