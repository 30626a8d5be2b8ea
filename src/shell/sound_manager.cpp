#include "shell/sound_manager.h"

#include "engine/object.h"
#include "engine/prefs.h"
#include "scores/prefs_keys.h"

namespace zellory {

zel::Handle<SoundManager> SoundManager::Instance;

void SoundManager::Awake() {
  if (zel::PlayerPrefs::GetInt(keys::mute) == 1) mute = true;
  if (zel::PlayerPrefs::GetInt(keys::VibrateMute) == 1) _VibrateMute = true;
  UpdateVibrationMute();
  UpdateMute();
  Instance = this;
}

void SoundManager::Mute() {
  const int stored = zel::PlayerPrefs::GetInt(keys::mute);
  if (stored == 0) {
    mute = true;
    zel::PlayerPrefs::SetInt(keys::mute, 1);
  } else if (stored == 1) {
    mute = false;
    zel::PlayerPrefs::SetInt(keys::mute, 0);
  }
  UpdateMute();
}

void SoundManager::VibrateMute() {
  const int stored = zel::PlayerPrefs::GetInt(keys::VibrateMute);
  if (stored == 0) {
    _VibrateMute = true;
    zel::PlayerPrefs::SetInt(keys::VibrateMute, 1);
  } else if (stored == 1) {
    _VibrateMute = false;
    zel::PlayerPrefs::SetInt(keys::VibrateMute, 0);
  }
  UpdateVibrationMute();
}

void SoundManager::UpdateMute() {
  for (const zel::ObjRef& o : MuteObj)
    if (o) o->SetActive(mute);
  zel::AudioSource* music = backgroundMusic.get();
  if (!music) return;
  if (mute)
    music->Pause();
  else if (!music->isPlaying())
    music->UnPause();  // starts it the first time
}

void SoundManager::UpdateVibrationMute() {
  for (const zel::ObjRef& o : VibrateMuteObj)
    if (o) o->SetActive(_VibrateMute);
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
