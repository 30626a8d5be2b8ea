/*
 * Awake loads the two stored switches, applies them to the indicators and the music, and then
 * publishes Instance, through which PlaySound reaches the sources. A press goes through Toggle,
 * which sets field and storage together, and then through the matching update method.
 */
#include "shell/sound_manager.h"

#include <iterator>

#include "engine/object.h"
#include "engine/prefs.h"
#include "shared/game_shared.h"

namespace zellory {

zel::Handle<SoundManager> SoundManager::Instance;

void SoundManager::Awake() {
  if (zel::PlayerPrefs::GetInt(keys::mute) == 1) mute = true;
  if (zel::PlayerPrefs::GetInt(keys::VibrateMute) == 1) vibrateMute_ = true;
  UpdateVibrationMute();
  UpdateMute();
  Instance = this;
}

namespace {
// One press of a switch: a stored 0 becomes 1 (off), 1 becomes 0 (on); any other value is left,
// and so is the field.
void Toggle(const char* key, bool& off) {
  const int stored = zel::PlayerPrefs::GetInt(key);
  if (stored != 0 && stored != 1) return;
  // The new state comes from storage, so a field that disagreed is brought back in line: with 0
  // stored, a press gives off = true and stores 1 even if off was already true.
  off = stored == 0;
  zel::PlayerPrefs::SetInt(key, off ? 1 : 0);
}
}  // namespace

void SoundManager::Mute() {
  Toggle(keys::mute, mute);
  UpdateMute();
}

void SoundManager::VibrateMute() {
  Toggle(keys::VibrateMute, vibrateMute_);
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
    if (o) o->SetActive(vibrateMute_);
}

void SoundManager::ClickSound() {
  if (mute) return;
  if (zel::AudioSource* src = clickSound.get()) src->Play();
}

zel::Handle<zel::AudioSource> SoundManager::*SoundManager::Field(Sound sound) const {
  // In the order of the Sound enum.
  static constexpr zel::Handle<zel::AudioSource> SoundManager::*kFields[] = {
      &SoundManager::Put,       &SoundManager::Swap, &SoundManager::destroy,    &SoundManager::Good,
      &SoundManager::Cool,      &SoundManager::Excellent, &SoundManager::Bomb,  &SoundManager::win,
      &SoundManager::wow,       &SoundManager::StarEffect, &SoundManager::Oversound, &SoundManager::Error,
      &SoundManager::StartSound};
  // This checks the count, not the order, so a new sound needs its entry at the same position as
  // in the enum, and StartSound must remain the last enumerator.
  static_assert(std::size(kFields) == static_cast<size_t>(Sound::StartSound) + 1);
  return kFields[static_cast<size_t>(sound)];
}

void PlaySound(Sound sound) {
  SoundManager* sm = SoundManager::Instance.get();
  if (!sm || sm->mute) return;
  // Field returns a pointer to a member, which is applied to the live instance to get the handle;
  // an unassigned source stays silent.
  if (zel::AudioSource* src = (sm->*(sm->Field(sound))).get()) src->Play();
}

}  // namespace zellory
