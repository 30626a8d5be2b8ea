/*
 * Refresh rereads everything when the object is enabled and after a press of the motion switch, so
 * the label follows the stored value.
 */
#include "shell/settings_info.h"

#include "engine/app_services.h"
#include "engine/object.h"
#include "engine/prefs.h"
#include "shared/game_shared.h"

namespace zellory {

// Only a stored 1 counts as on; from any other value the next toggle writes 1.
bool MotionReduced() { return zel::PlayerPrefs::GetInt(keys::ReduceMotion) == 1; }

void SettingsInfo::OnEnable() { Refresh(); }

void SettingsInfo::ToggleMotion() {
  zel::PlayerPrefs::SetInt(keys::ReduceMotion, MotionReduced() ? 0 : 1);
  Refresh();
}

void SettingsInfo::Refresh() {
  if (zel::Text* v = versionLabel.get()) v->text = "Zellory " + zel::Application::version();
  if (zel::GameObject* note = vibrationNote.get()) note->SetActive(!zel::Handheld::CanVibrate());
  if (zel::Text* m = motionLabel.get()) m->text = MotionReduced() ? "REDUCE MOTION: ON" : "REDUCE MOTION: OFF";
}

}  // namespace zellory
