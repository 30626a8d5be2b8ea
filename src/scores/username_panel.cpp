/*
 * Guards the entry of the player's name. OnchangeValue keeps the last accepted text in Name and
 * switches the save button, and OnClicksave measures the field again before storing it.
 */
#include "scores/username_panel.h"

#include "engine/object.h"
#include "engine/prefs.h"
#include "scores/gam_data.h"
#include "shared/game_shared.h"

namespace zellory {

void UsernamePanel::Awake() {
  if (zel::PlayerPrefs::HasKey(keys::UserName)) gameObject()->SetActive(false);
  // The button stays hidden until OnchangeValue accepts some text.
  if (zel::GameObject* b = button.get()) b->SetActive(false);
}

void UsernamePanel::ShowError(const char* message) {
  zel::GameObject* notice = Error.get();
  if (!notice) return;
  // Off and on again, so the notice's appearance plays again.
  notice->SetActive(false);
  // The message is set while the notice is off, so it never reappears with the old text.
  if (notice->transform().childCount() > 0)
    if (auto* label = notice->transform().GetChild(0)->gameObject()->GetComponent<zel::Text>()) label->text = message;
  notice->SetActive(true);
}

void UsernamePanel::OnchangeValue(const std::string& value) {
  if (Utf16Length(value) > kMaxLength) {
    ShowError(kTooLong);
    // Put back quietly: the accepted name needs no second change report.
    if (zel::InputField* field = UserName.get()) field->text = Name;
    if (zel::GameObject* b = button.get()) b->SetActive(false);
  } else if (!value.empty()) {
    if (zel::GameObject* b = button.get()) b->SetActive(true);
    Name = value;
  }
}

void UsernamePanel::OnClicksave() {
  const zel::InputField* field = UserName.get();
  const std::string text = field ? field->text : std::string();
  // The test is on the field's own text, which is what gets stored, not on Name.
  if (Utf16Length(text) <= kMaxLength) {
    zel::PlayerPrefs::SetString(keys::UserName, text);
    gameObject()->SetActive(false);
  } else {
    ShowError(kTooLong);
  }
}

}  // namespace zellory
