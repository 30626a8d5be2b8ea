#include "shell/sound_manager.h"

#include "engine/object.h"
#include "engine/prefs.h"

namespace zellory {

zel::Handle<SoundManager> SoundManager::Instance;

void SoundManager::Awake() {
  if (zel::PlayerPrefs::GetInt("mute") == 1) mute = true;
  if (zel::AudioSource* music = backgroundMusic.get()) {
    if (mute)
      music->Pause();
    else
      music->Play();
  }
  Instance = this;
}

void SoundManager::ClickSound() {
  if (mute) return;
  if (zel::AudioSource* src = clickSound.get()) src->Play();
}

void SoundManager::PlayNamed(zel::Handle<zel::AudioSource> SoundManager::*sound) {
  SoundManager* sm = Instance.get();
  if (!sm || sm->mute) return;
  if (zel::AudioSource* src = (sm->*sound).get()) src->Play();
}

}  // namespace zellory
