// SoundManager: every named sound of the game and the sound switch. Game code plays a named sound
// only while the switch is on; PlayNamed does that test.
#pragma once

#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/handle.h"

namespace zellory {

class SoundManager : public zel::Behaviour {
  ZEL_COMPONENT(SoundManager)
 public:
  static zel::Handle<SoundManager> Instance;

  bool mute = false;  // true: game sounds and music are off
  zel::Handle<zel::AudioSource> backgroundMusic, clickSound;
  zel::Handle<zel::AudioSource> Put, Swap, destroy, Good, Cool, Excellent, Bomb, win, wow, StarEffect,
      Oversound, Error, StartSound;

  void Awake() override;
  // Bound to buttons: the click sound unless muted.
  void ClickSound();

  // Plays one named sound of the registered manager unless the sound switch is off:
  // SoundManager::PlayNamed(&SoundManager::Put).
  static void PlayNamed(zel::Handle<zel::AudioSource> SoundManager::*sound);
};

}  // namespace zellory
