// The settings-reset notice at the top of the game view: three lines over the score, the whole
// banner pressable to close it. Hidden unless the stored settings were set aside at start-up.
#include "scene/panel_kit.h"
#include "scene/panels_parts.h"
#include "shell/settings_reset_notice.h"

namespace zellory::panels {

using zel::Color;
using zel::GameObject;
using namespace kit;

GameObject* BuildSettingsResetNotice(Context& c) {
  GameObject* banner =
      Box(c.scene, c.canvas, "SettingsResetPanel", {0, 462}, {690, 180}, Color::rgb(colour::kCardEdge, 0.97f), 30);
  banner->AddComponent<zel::Button>();
  auto* notice = banner->AddComponent<SettingsResetNotice>();
  OnPress(banner, Call(zel::Handle<SettingsResetNotice>(notice), &SettingsResetNotice::Close));
  Label(c.scene, banner, "SettingsResetLead", "Your settings could not be read and were reset;", {0, 56}, {660, 34},
        23, Color::white(), true);
  notice->Detail = Label(c.scene, banner, "SettingsResetDetail", "", {0, 22}, {660, 34}, 24, Color::white())
                       ->GetComponent<zel::Text>();
  notice->KeptAs = Label(c.scene, banner, "SettingsResetKeptAs", "", {0, -12}, {660, 34}, 24,
                         Color::rgb(colour::kGold), true)
                       ->GetComponent<zel::Text>();
  Label(c.scene, banner, "SettingsResetHint", "Tap to close", {0, -56}, {660, 28}, 20, Color::rgb(colour::kSubtext));
  return banner;
}

}  // namespace zellory::panels
