// Reads like a scene file: the settings panel (sound and vibration switches with their off
// indicators, the local records, the medal counts) and the tips banner.
#include <string>

#include "engine/ui.h"
#include "scene/art/art.h"
#include "scene/panel_kit.h"
#include "scene/panels_parts.h"
#include "shell/setting_panel.h"
#include "shell/settings_info.h"
#include "shell/sound_manager.h"
#include "shell/tips.h"
#include "shell/ui_manager.h"

namespace zellory::panels {

using zel::Color;
using zel::GameObject;
using namespace kit;

namespace {

// A switch button whose off indicator covers its face while the switch is off.
GameObject* Switch(Context& c, GameObject* parent, const std::string& name, zel::Vec2 at, const char* onIcon,
                   const char* offIcon, const char* onText, const char* offText, std::function<void()> onClick,
                   std::vector<zel::ObjRef>& indicators) {
  // The button itself gets no icon or text. Its on face is added as separate children, so that the
  // off box, made after them, is drawn over them.
  const zel::Vec2 size{236, 150};
  GameObject* b = MakeButton(c.scene, parent, name, at, size, {colour::kBlue, "", "", 30, 34}, std::move(onClick));
  Picture(c.scene, b, name + "Icon", art::Icon(onIcon), {0, 20}, 68);
  Label(c.scene, b, name + "Label", onText, {0, -44}, {220, 40}, 28, Color::white(), true);
  // The off face covers the blue lip too, with a grey lip of its own.
  GameObject* off = Box(c.scene, b, name + "OffIndicator", {0, 0}, size, Color::rgb(0x3b406e), 34);
  // The lip has the same size as the face but sits 7 lower and is made first, so only a strip 7
  // high shows under the face.
  Box(c.scene, off, name + "OffLip", {0, -7}, size, Color::rgb(0x262a4a), 34);
  Box(c.scene, off, name + "OffFace", {0, 0}, size, Color::rgb(0x3b406e), 34);
  Picture(c.scene, off, name + "OffIcon", art::Icon(offIcon), {0, 20}, 68, Color::rgb(colour::kSubtext));
  Label(c.scene, off, name + "OffLabel", offText, {0, -44}, {220, 40}, 28, Color::rgb(colour::kSubtext), true);
  // A new switch reads as on. The click handler passed in does not touch this box, so whoever
  // holds the indicator list has to show or hide it when the state changes.
  off->SetActive(false);
  indicators.emplace_back(off);
  return b;
}

// Returns the value label, not the row, so that the caller can take its Text component. It reads
// "0" until something writes a score into it.
GameObject* RecordRow(Context& c, GameObject* parent, const std::string& name, const char* caption, float y) {
  GameObject* row = Box(c.scene, parent, name + "Row", {0, y}, {480, 58}, Color::rgb(colour::kInset), 22);
  Label(c.scene, row, name + "Caption", caption, {-150, 0}, {160, 50}, 30, Color::rgb(colour::kSubtext), true);
  return Label(c.scene, row, name + "Value", "0", {120, 0}, {220, 50}, 36, Color::white(), true);
}

}  // namespace

// Builds the panel in one pass and hands its live parts to two components on the same root:
// settingPanel gets the record and medal labels, SettingsInfo the vibration note, the motion label
// and the footer. The off indicators go back to the caller in the returned Settings instead.
Settings BuildSettingsPanel(Context& c) {
  Settings out;
  GameObject* root = PanelRoot(c.scene, c.canvas, "SettingsPanel");
  auto* panel = root->AddComponent<settingPanel>();
  auto* info = root->AddComponent<SettingsInfo>();
  GameObject* card = Card(c.scene, root, "SettingsCard", {0, 0}, {620, 1060}, "SETTINGS");
  CardCloseButton(c.scene, card, root, "CloseSettingsButton", {246, 462});

  Switch(c, card, "SoundSwitch", {-130, 330}, "sound", "sound_off", "SOUND ON", "SOUND OFF",
         [] {
           // The sound manager is looked up at the press, not when the panel is built, so the
           // order of building does not matter, and a press while there is none does nothing.
           if (SoundManager* sm = SoundManager::Instance.get()) sm->Mute();
         },
         out.soundOff);
  Switch(c, card, "VibrationSwitch", {130, 330}, "vibrate", "vibrate_off", "VIBRATE ON", "VIBRATE OFF",
         [] {
           if (SoundManager* sm = SoundManager::Instance.get()) sm->VibrateMute();
         },
         out.vibrationOff);
  // The switches' indicators are named for what they show.
  out.soundOff.front()->name = "SoundOffIndicator";
  // front() needs an entry in the list, so the renaming has to come after the Switch() calls, each
  // of which appends one. It replaces the name built from the switch, here
  // "VibrationSwitchOffIndicator".
  out.vibrationOff.front()->name = "VibrationOffIndicator";
  // A desktop vibrates only through a controller that rumbles; say so rather than seem broken.
  // Under the switch row, centred on the card: the line is wider than the switch it explains.
  GameObject* note = Label(c.scene, card, "VibrationNote", "No controller here can vibrate", {0, 232}, {500, 34},
                           22, Color::rgb(colour::kSubtext));
  info->vibrationNote = note;
  // The press handler keeps a handle and tests it, so a press after the component has gone does
  // nothing.
  zel::Handle<SettingsInfo> infoRef(info);
  GameObject* motion = MakeButton(c.scene, card, "MotionSwitch", {0, 172}, {500, 76}, {colour::kSlate, "", "", 30, 30},
                                  [infoRef] {
                                    if (infoRef) infoRef->ToggleMotion();
                                  });
  // The button's own text is left empty. This label stands in for it, and its Text goes to
  // SettingsInfo, which also takes the press.
  info->motionLabel = Label(c.scene, motion, "MotionSwitchLabel", "REDUCE MOTION: OFF", {0, 0}, {480, 60}, 30,
                            Color::white(), true)
                          ->GetComponent<zel::Text>();

  Label(c.scene, card, "RecordsCaption", "RECORDS", {0, 92}, {400, 40}, 30, Color::rgb(colour::kGold), true);
  // The rows step down by 64 (36, -28, -92) and are 58 high, which leaves a gap of 6. Another row
  // at -156 would run into the medals caption at -170.
  panel->Highscore = RecordRow(c, card, "Record1", "BEST", 36)->GetComponent<zel::Text>();
  panel->Highscore2 = RecordRow(c, card, "Record2", "2ND", -28)->GetComponent<zel::Text>();
  panel->Highscore3 = RecordRow(c, card, "Record3", "3RD", -92)->GetComponent<zel::Text>();

  Label(c.scene, card, "MedalsCaption", "MEDALS", {0, -170}, {400, 40}, 30, Color::rgb(colour::kGold), true);
  const char* kinds[] = {"gold", "silver", "bronze"};
  const char* names[] = {"GoldCount", "SilverCount", "BronzeCount"};
  // The three arrays are read with one index, so their order has to agree: entry 2 puts the bronze
  // medal, the "BronzeCount" label and Brown_M together.
  zel::Handle<zel::Text>* labels[] = {&panel->Gold_M, &panel->Silver_M, &panel->Brown_M};
  for (int i = 0; i < 3; ++i) {
    // Gives -170, 0 and 170. With boxes 150 wide the gaps are 20, and the outer edges at 245 stay
    // inside the card's half width of 310.
    const float x = -170.0f + 170.0f * i;
    GameObject* slot = Box(c.scene, card, std::string(names[i]) + "Box", {x, -280}, {150, 160},
                           Color::rgb(colour::kInset), 30);
    Picture(c.scene, slot, std::string(names[i]) + "Medal", art::Medal(kinds[i]), {0, 22}, 86);
    *labels[i] = Label(c.scene, slot, names[i], "0", {0, -50}, {140, 50}, 38, Color::white(), true)
                     ->GetComponent<zel::Text>();
  }
  info->versionLabel = Label(c.scene, card, "SettingsFooter", "Zellory", {0, -430}, {400, 36}, 26,
                             Color::rgb(colour::kSubtext))
                           ->GetComponent<zel::Text>();
  const zel::Handle<settingPanel> ref(panel);
  MakeButton(c.scene, card, "RateButton", {-145, -485}, {270, 64}, {colour::kGreen, "star", "RATE US", 24, 28},
             Call(c.ui, &UIManager::OnLike));
  MakeButton(c.scene, card, "DeveloperButton", {145, -485}, {270, 64}, {colour::kBlue, "list", "MORE GAMES", 24, 28},
             Call(ref, &settingPanel::OnClickMoreGame));
  // Hidden last, once every field is filled, so the panel is complete when it is first shown.
  root->SetActive(false);
  out.panel = root;
  return out;
}

// Unlike the settings panel, the banner is returned active.
GameObject* BuildTipsBanner(Context& c) {
  // Pinned to the window's bottom edge with a margin, so its rounded ends stay on screen.
  GameObject* banner =
      Box(c.scene, c.canvas, "TipsBanner", {0, -584}, {680, 72}, Color::rgb(0x2f3670, 0.95f), 36);
  Pin(banner, {0, -0.5f});
  banner->AddComponent<tIPS>();
  // The star spans -320 to -276 and the text box starts at -258, so a longer tip has to fit in the
  // 560 of its box to keep clear of the star.
  Picture(c.scene, banner, "TipsIcon", art::Star(), {-298, 0}, 44);
  Label(c.scene, banner, "TipsText", "Tip: fill a row or a column to clear it!", {22, 0}, {560, 60}, 25,
        Color::white(), true);
  return banner;
}

}  // namespace zellory::panels
