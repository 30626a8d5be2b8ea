// Sound for the window back end: SDL_mixer, one mixer channel per playing voice. The device is
// opened late (after the first frame is on screen, since finding no sound card can take a tenth
// of a second), so requests before that are kept and started once it is open. Without a device
// every call still works and nothing is heard. A looping clip (the music) asked for before the
// device opens is rendered and converted on a worker thread from then on, so neither the first
// frame (nor its memory) nor the frame that opens the device waits for it; it starts at the
// first Pump after it is ready.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/platform.h"

namespace zel {

class SdlAudio : public AudioOut {
 public:
  SdlAudio() = default;
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Opens the device once; on failure the mixer stays silent for the rest of the run.
  void Open();
  // Stops everything and closes the device; the platform calls it before SDL shuts down.
  void Close();
  bool open() const { return state_ == State::Open; }
  bool silent() const { return state_ == State::Silent; }
  // Starts voices whose clip was being prepared and is now ready; the platform calls it every frame.
  void Pump();

  int Play(const AudioClipRef& clip, float volume, bool loop) override;
  void Pause(int voice, bool paused) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;

 private:
  enum class State { NotOpened, Open, Silent };
  struct Voice {
    AudioClipRef clip;  // kept only until the device opens
    float volume = 1;
    bool loop = false;
    bool paused = false;
    int channel = -1;
    uint64_t requestedMs = 0;
  };
  struct Chunk {
    std::weak_ptr<const AudioClip> clip;
    std::vector<Uint8> data;  // device format: signed 16-bit stereo at the device rate
    Mix_Chunk* chunk = nullptr;
  };

  // A clip's samples rendered and converted to the device format off the frame thread.
  struct Preparation {
    std::thread worker;
    std::atomic<bool> done{false};
    std::vector<Uint8> data;
  };

  void Prepare(const AudioClipRef& clip);
  // The device-format bytes of a clip: samples rendered if need be, clamped, resampled to stereo.
  static std::vector<Uint8> Convert(const AudioClip& clip, int rate);
  bool Preparing(const AudioClipRef& clip) const;
  int StartVoice(int id, Voice& v, const AudioClipRef& clip);
  Mix_Chunk* ChunkFor(const AudioClipRef& clip);
  // The channel the voice plays on, or -1 when it has finished or lost its channel.
  int LiveChannel(int id, const Voice& v) const;
  void Prune();

  State state_ = State::NotOpened;
  int rate_ = 44100;
  int nextVoice_ = 1;
  std::unordered_map<int, Voice> voices_;
  std::vector<int> channelVoice_;  // channel -> the voice that last started on it
  std::unordered_map<uint64_t, Chunk> chunks_;
  std::unordered_map<uint64_t, std::unique_ptr<Preparation>> preparing_;
};

}  // namespace zel
