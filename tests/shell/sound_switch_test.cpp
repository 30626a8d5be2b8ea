// The sound and vibration switches in the real game scene: what each stored value means at
// start, what a press of each switch does, and that both survive a restart of the app.
#include <algorithm>

#include "board/game_fixture.h"
#include "engine/prefs.h"
#include "shell/sound_manager.h"
#include "support/temp_dir.h"

using zellory::SoundManager;

namespace {

struct SwitchCase {
  int stored;          // -1: never stored
  bool offAtStart;     // the switch shows off when the scene starts
  int storedAfterPress;
  bool offAfterPress;
};
// Only 1 means off at start; a press turns 0 (or nothing) into 1 and 1 into 0; any other value
// written by someone else is left alone.
const SwitchCase kCases[] = {{-1, false, 1, true}, {0, false, 1, true}, {1, true, 0, false}, {2, false, 2, false}};

class Switches : public ::testing::Test {
 protected:
  zeltest::TempDir dir;
  std::unique_ptr<zellory::GameDriver> game;

  void Start(const char* key, int stored) {
    game.reset();  // one running copy at a time: a second one would keep its settings in memory
    zellory::GameDriver::Options o;
    o.dataDir = dir.path();
    game = std::make_unique<zellory::GameDriver>(o);
    if (stored >= 0) {
      zel::PlayerPrefs::SetInt(key, stored);
      game->Load();
    }
    game->StartGame();
  }
  // Restarts the app on the same settings folder.
  void Restart() {
    game.reset();
    zellory::GameDriver::Options o;
    o.dataDir = dir.path();
    game = std::make_unique<zellory::GameDriver>(o);
    game->StartGame();
  }
  SoundManager& sound() { return *SoundManager::Instance.get(); }
  bool Indicator(const char* name) {
    bool on = false;
    game->scene().ForEach([&](zel::GameObject* o) {
      if (o->name == name) on = o->activeSelf();
    });
    return on;
  }
  void Press(const char* name) {
    game->ClickObject("SettingsButton");
    game->ClickObject(name);
    game->ClickObject("CloseSettingsButton");
  }
  // Completes the bottom row with a single cell; true when the device was asked to vibrate.
  bool ClearVibrates() {
    for (int x = 1; x <= 7; ++x) game->PlaceCell(x, -8);
    game->FillSlot(1, "Block_1", 0);
    const int before = game->engine().vibrations();
    game->DragSlotTo(1, 8, -8);
    return game->engine().vibrations() > before;
  }
};

}  // namespace

TEST_F(Switches, TheSoundSwitchFollowsItsStoredValue) {
  for (const SwitchCase& c : kCases) {
    SCOPED_TRACE("stored mute " + std::to_string(c.stored));
    Start("mute", c.stored);
    EXPECT_EQ(sound().mute, c.offAtStart);
    EXPECT_EQ(Indicator("SoundOffIndicator"), c.offAtStart);
    EXPECT_EQ(sound().backgroundMusic->isPlaying(), !c.offAtStart);

    Press("SoundSwitch");
    EXPECT_EQ(zel::PlayerPrefs::GetInt("mute"), c.storedAfterPress);
    EXPECT_EQ(sound().mute, c.offAfterPress);
    EXPECT_EQ(Indicator("SoundOffIndicator"), c.offAfterPress);
    EXPECT_EQ(sound().backgroundMusic->isPlaying(), !c.offAfterPress);
    game->engine().TakeSounds();
    game->ClickObject("SettingsButton");
    const auto sounds = game->engine().TakeSounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "click"), c.offAfterPress ? 0 : 1);
    game->ClickObject("CloseSettingsButton");

    Restart();
    EXPECT_EQ(sound().mute, c.storedAfterPress == 1) << "the switch survives a restart";
    EXPECT_EQ(Indicator("SoundOffIndicator"), c.storedAfterPress == 1);
    zel::PlayerPrefs::DeleteKey("mute");
  }
}

TEST_F(Switches, TheVibrationSwitchFollowsItsStoredValueAndSilencesClears) {
  for (const SwitchCase& c : kCases) {
    SCOPED_TRACE("stored VibrateMute " + std::to_string(c.stored));
    Start("VibrateMute", c.stored);
    EXPECT_EQ(sound().vibrationOff(), c.offAtStart);
    EXPECT_EQ(Indicator("VibrationOffIndicator"), c.offAtStart);

    Press("VibrationSwitch");
    EXPECT_EQ(zel::PlayerPrefs::GetInt("VibrateMute"), c.storedAfterPress);
    EXPECT_EQ(sound().vibrationOff(), c.offAfterPress);
    EXPECT_EQ(Indicator("VibrationOffIndicator"), c.offAfterPress);

    Restart();
    EXPECT_EQ(Indicator("VibrationOffIndicator"), c.storedAfterPress == 1) << "shown at start after a restart";
    EXPECT_EQ(ClearVibrates(), c.storedAfterPress == 0) << "clears vibrate only while the stored value is 0";
    zel::PlayerPrefs::DeleteKey("VibrateMute");
  }
}
