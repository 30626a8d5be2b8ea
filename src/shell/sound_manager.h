// SoundManager: every named sound of the game, the sound switch and the vibration switch. Both
// switches persist in stored settings and each drives a list of off indicators. Game code plays
// a named sound through PlaySound (shared/game_shared.h), which tests the sound switch.
#pragma once

#include <vector>

#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/handle.h"
#include "shared/game_shared.h"

namespace zellory {

class SoundManager : public zel::Behaviour {
  ZEL_COMPONENT(SoundManager)
  ZEL_OPERATIONS(SoundManager, Mute, VibrateMute, UpdateMute, UpdateVibrationMute, ClickSound)
 public:
  static zel::Handle<SoundManager> Instance;

  bool mute = false;                  // true: game sounds and music are off
  std::vector<zel::ObjRef> MuteObj;   // sound-off indicators, active exactly while muted
  std::vector<zel::ObjRef> VibrateMuteObj;  // vibration-off indicators
  zel::Handle<zel::AudioSource> backgroundMusic, clickSound;
  zel::Handle<zel::AudioSource> Put, Swap, destroy, Good, Cool, Excellent, Bomb, win, wow, StarEffect,
      Oversound, Error, StartSound;

  void Awake() override;
  // The switch buttons. Each follows the stored value, not the field: 0 (or missing) turns it
  // off, 1 turns it on again, anything else written by someone else is left alone.
  void Mute();
  void VibrateMute();
  // Applies the switches to their indicators (and the sound switch to the music).
  void UpdateMute();
  void UpdateVibrationMute();
  // Bound to buttons: the click sound unless muted.
  void ClickSound();

  bool vibrationOff() const { return vibrateMute_; }

  // The source of one named sound (PlaySound plays it).
  zel::Handle<zel::AudioSource> SoundManager::*Field(Sound sound) const;

 private:
  bool vibrateMute_ = false;  // vibration switch as the indicators show it
};

}  // namespace zellory
