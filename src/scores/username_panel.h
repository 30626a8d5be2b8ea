// UsernamePanel: asks for the player's name (at most six characters, counted in UTF-16 units)
// until one has been saved, and keeps it in the stored settings. Over-long entries are refused
// while typing and on saving with a notice, and the field goes back to the last accepted name.
#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/ui.h"

namespace zellory {

class UsernamePanel : public zel::Behaviour {
  ZEL_COMPONENT(UsernamePanel)
 public:
  static constexpr int kMaxLength = 6;
  static constexpr const char* kTooLong = "Error : Upto 6 Letters";

  zel::Handle<zel::InputField> UserName;
  zel::ObjRef Error;   // the notice; its first child carries the message label
  zel::ObjRef button;  // the save button

  void Awake() override;
  void OnchangeValue(const std::string& value);
  void OnClicksave();

  const std::string& accepted() const { return Name; }

 private:
  void ShowError(const char* message);
  std::string Name;
};

}  // namespace zellory
