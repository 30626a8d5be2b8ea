// Audio sources: play, pause and volume requests go to the running engine's platform mixer
// (silently nothing without an engine), and every play is recorded with the engine for tests and
// tools. A clip's samples are rendered the first time they are asked for, not at start-up.
#include "engine/audio.h"

#include <atomic>

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/platform.h"

namespace zel {

AudioClip::AudioClip() {
  static std::atomic<uint64_t> next{1};
  id = next++;
}

const std::vector<float>& AudioClip::Samples() const {
  std::lock_guard<std::mutex> lock(*renderLock_);
  if (!rendered_ && samples.empty() && render) samples = render();
  rendered_ = true;
  return samples;
}

std::vector<float> AudioClip::TakeSamples() const {
  {
    std::lock_guard<std::mutex> lock(*renderLock_);
    if (rendered_ || !samples.empty() || !render) return samples;
  }
  return render();
}

namespace {
AudioOut* Out() {
  Engine* e = Engine::Current();
  return e ? &e->platform().audio() : nullptr;
}
}  // namespace

void AudioSource::Play() {
  if (!clip) return;
  AudioOut* out = Out();
  if (!out) return;
  if (voice_ >= 0) out->Stop(voice_);
  voice_ = out->Play(clip, mute ? 0.0f : volume, loop);
  playing_ = true;
  paused_ = false;
  Engine::Current()->RecordSound(clip->name);
}

void AudioSource::Pause() {
  if (AudioOut* out = Out(); out && voice_ >= 0) out->Pause(voice_, true);
  paused_ = true;
}

void AudioSource::UnPause() {
  if (!playing_) {
    Play();
    return;
  }
  if (AudioOut* out = Out(); out && voice_ >= 0) out->Pause(voice_, false);
  paused_ = false;
}

void AudioSource::Stop() {
  if (AudioOut* out = Out(); out && voice_ >= 0) out->Stop(voice_);
  voice_ = -1;
  playing_ = false;
  paused_ = false;
}

void AudioSource::PlayOneShot(const AudioClipRef& c, float volumeScale) {
  if (!c) return;
  if (AudioOut* out = Out()) out->Play(c, volume * volumeScale, false);
  if (Engine* e = Engine::Current()) e->RecordSound(c->name);
}

void AudioSource::SetVolume(float v) {
  volume = v;
  if (AudioOut* out = Out(); out && voice_ >= 0) out->SetVolume(voice_, mute ? 0.0f : v);
}

}  // namespace zel
