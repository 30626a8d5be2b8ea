// Audio: synthesized clips (mono float samples) and sources that play them. The engine hands
// play, pause and volume requests to the platform's mixer, and keeps a record of what was played
// so tests and tools can see it. With no audio device everything still works, silently.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"

namespace zel {

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  std::vector<float> samples;  // mono, -1..1
  uint64_t id = 0;
  AudioClip();
  float length() const { return sampleRate ? static_cast<float>(samples.size()) / sampleRate : 0; }
};
using AudioClipRef = std::shared_ptr<const AudioClip>;

class AudioSource : public Component {
  ZEL_COMPONENT(AudioSource)
 public:
  AudioClipRef clip;
  float volume = 1;
  bool loop = false;
  bool playOnAwake = false;
  bool mute = false;

  void Play();
  void Pause();
  void UnPause();
  void Stop();
  void PlayOneShot(const AudioClipRef& c, float volumeScale = 1);
  bool isPlaying() const { return playing_ && !paused_; }
  void SetVolume(float v);
  int voice() const { return voice_; }

 private:
  int voice_ = -1;
  bool playing_ = false;
  bool paused_ = false;
};

}  // namespace zel
