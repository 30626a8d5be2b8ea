// The notice that the stored settings could not be read: the engine kept the old file aside and
// started from defaults. It shows on the first load of the game scene in that run of the app and
// stays until the player presses it, so a reset never goes unexplained.
#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/ui.h"

namespace zellory {

// The sentence the player and the error output both get; keptAs empty when nothing could be kept.
std::string SettingsResetMessage(const std::string& keptAs);

class SettingsResetNotice : public zel::Behaviour {
  ZEL_COMPONENT(SettingsResetNotice)
 public:
  static bool shown;  // the notice has been shown in this run of the app

  // The sentence is laid out on three labels; these two get what this reset says: "the old file
  // was kept as" or "... could not be kept", and the kept file's name.
  zel::Handle<zel::Text> Detail;
  zel::Handle<zel::Text> KeptAs;
  float maxWidth = 640;  // canvas units the file name may take before its font shrinks

  void Start() override;
  void Close();
};

}  // namespace zellory
