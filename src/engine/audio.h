// Audio: synthesized clips (mono float samples) and sources that play them. The engine hands
// play, pause and volume requests to the platform's mixer, and keeps a record of what was played
// so tests and tools can see it. With no audio device everything still works, silently.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/component.h"

namespace zel {

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  // Mono, -1..1. A clip may instead carry a recipe: its samples are then rendered the first time
  // they are needed, so building a scene costs nothing and a run without sound renders nothing.
  // The first call may come from the mixer's worker thread (a long clip is rendered off the frame).
  mutable std::vector<float> samples;
  std::function<std::vector<float>()> render;
  uint64_t id = 0;
  AudioClip();
  const std::vector<float>& Samples() const;
  // The samples without keeping them in the clip: a mixer that converts a long clip once to its
  // own format need not hold the float copy as well. Kept samples are copied.
  std::vector<float> TakeSamples() const;
  float length() const { return sampleRate ? static_cast<float>(Samples().size()) / sampleRate : 0; }

 private:
  mutable bool rendered_ = false;
  std::shared_ptr<std::mutex> renderLock_ = std::make_shared<std::mutex>();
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
