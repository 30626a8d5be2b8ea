// Sound for the window back end: a small mixer of our own on SDL's audio device, 32 voices of
// mono clips mixed to signed 16-bit stereo in the device callback (SDL converts to the card).
// The device is opened late (after the first frame is on screen, since finding no sound card can
// take a tenth of a second), so requests before that are kept and started once it is open.
// Without a device every call still works and nothing is heard. A looping clip (the music) asked
// for before the device opens is rendered and converted on a worker thread from then on, so
// neither the first frame (nor its memory) nor the frame that opens the device waits for it; it
// starts at the first Pump after it is ready. Clips are held once, in the mixer's format.
#pragma once

#include <SDL.h>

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
  // Mono signed 16-bit samples at the device rate.
  using Samples = std::vector<Sint16>;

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

  // What the device is doing, for tests and tools: voices sounding now (started, not paused,
  // not finished), voices paused, and the samples a sounding or paused voice plays (else null).
  int sounding() const;
  int paused() const;
  std::shared_ptr<const Samples> SamplesOf(int voice) const;

  static constexpr int kRate = 44100;
  static constexpr int kChannels = 32;

 private:
  enum class State { NotOpened, Open, Silent };
  // A voice asked for before its clip could start (device not open, or the music being prepared).
  struct Waiting {
    AudioClipRef clip;
    float volume = 1;
    bool loop = false;
    bool paused = false;
    uint64_t requestedMs = 0;
  };
  // One mixer channel; touched by the device callback, so only under the device lock.
  struct Channel {
    int voice = 0;  // 0: free
    std::shared_ptr<const Samples> samples;
    size_t at = 0;
    float volume = 1;
    bool loop = false, paused = false, finished = false;
    // Frees the channel; its samples go to the caller, to be let go after the device lock.
    std::shared_ptr<const Samples> Clear() {
      std::shared_ptr<const Samples> s = std::move(samples);
      *this = Channel{};
      return s;
    }
  };
  struct Prepared {
    std::weak_ptr<const AudioClip> clip;
    std::shared_ptr<const Samples> samples;
  };
  // A clip's samples rendered and converted off the frame thread.
  struct Preparation {
    std::thread worker;
    std::atomic<bool> done{false};
    Samples samples;
  };

  static void Callback(void* self, Uint8* stream, int len);
  void Mix(Sint16* out, int frames);
  void Prepare(const AudioClipRef& clip);
  bool Preparing(const AudioClipRef& clip) const;
  // The mixer's copy of a clip: rendered if need be, clamped, resampled to the device rate.
  static Samples Convert(const AudioClip& clip);
  std::shared_ptr<const Samples> SamplesFor(const AudioClipRef& clip);
  // Starts a voice on a free channel; false when the clip is empty or every channel is busy.
  bool Start(int voice, const Waiting& w, const AudioClipRef& clip);
  Channel* ChannelOf(int voice);  // under the lock
  const Channel* ChannelOf(int voice) const;
  void Prune();  // frees finished channels and the copies of clips nobody holds

  State state_ = State::NotOpened;
  SDL_AudioDeviceID device_ = 0;
  int nextVoice_ = 1;
  std::unordered_map<int, Waiting> waiting_;
  Channel channels_[kChannels];
  std::unordered_map<uint64_t, Prepared> prepared_;
  std::unordered_map<uint64_t, std::unique_ptr<Preparation>> preparing_;
};

}  // namespace zel
