#include "platform/sdl/sdl_audio.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

#include "engine/audio.h"

namespace zel {

namespace {
constexpr uint64_t kStaleOneShotMs = 500;  // a short sound asked for this long ago is not worth starting late

// On Linux, a machine with no sound card and no sound server has nothing to open; asking SDL
// anyway costs time and fills the terminal with ALSA's complaints. A chosen driver is tried.
bool PlainlyNoSoundDevice() {
#if defined(__linux__) && !defined(__ANDROID__)
  auto exists = [](const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
  };
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  if ((driver && *driver) || std::getenv("PULSE_SERVER") || exists("/dev/snd")) return false;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && (exists(std::string(runtime) + "/pulse/native") || exists(std::string(runtime) + "/pipewire-0")))
    return false;
  return true;
#else
  return false;
#endif
}

// The conversion SDL itself makes from float samples.
Sint16 ToS16(float v) { return v >= 1.0f ? 32767 : v <= -1.0f ? -32768 : static_cast<Sint16>(v * 32767.0f); }

// Holds the device's lock for a scope (the callback runs on SDL's audio thread).
class Locked {
 public:
  explicit Locked(SDL_AudioDeviceID device) : device_(device) {
    if (device_) SDL_LockAudioDevice(device_);
  }
  ~Locked() {
    if (device_) SDL_UnlockAudioDevice(device_);
  }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;

 private:
  SDL_AudioDeviceID device_;
};
}  // namespace

SdlAudio::~SdlAudio() { Close(); }

void SdlAudio::Close() {
  waiting_.clear();
  for (auto& [id, p] : preparing_)
    if (p->worker.joinable()) p->worker.join();
  preparing_.clear();
  if (state_ != State::Open) return;
  SDL_CloseAudioDevice(device_);  // waits for a callback in progress
  device_ = 0;
  for (Channel& c : channels_) c = Channel{};
  prepared_.clear();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  state_ = State::Silent;
}

void SdlAudio::Open() {
  if (state_ != State::NotOpened) return;
  state_ = State::Silent;
  if (PlainlyNoSoundDevice()) {
    std::fprintf(stderr, "zellory: no sound device; playing silently\n");
    return;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "zellory: no audio (%s); playing silently\n", SDL_GetError());
    return;
  }
  // No format changes allowed: SDL converts what the callback mixes to whatever the card takes.
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SdlAudio::Callback;
  want.userdata = this;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (device_ == 0) {
    std::fprintf(stderr, "zellory: no audio device (%s); playing silently\n", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  state_ = State::Open;
  const uint64_t now = SDL_GetTicks64();
  for (auto it = waiting_.begin(); it != waiting_.end();) {
    Waiting& w = it->second;
    const bool stale = !w.loop && now - w.requestedMs > kStaleOneShotMs;
    if (w.clip && w.loop) Prepare(w.clip);
    if (w.clip && !stale && Preparing(w.clip)) {
      ++it;  // starts at a later Pump, once ready
    } else {
      if (w.clip && !stale) Start(it->first, w, w.clip);
      it = waiting_.erase(it);
    }
  }
  SDL_PauseAudioDevice(device_, 0);
}

void SdlAudio::Callback(void* self, Uint8* stream, int len) {
  static_cast<SdlAudio*>(self)->Mix(reinterpret_cast<Sint16*>(stream), len / static_cast<int>(2 * sizeof(Sint16)));
}

void SdlAudio::Mix(Sint16* out, int frames) {
  // Runs on the audio thread with the device locked by SDL; every sample of out is written below.
  float sum[1024];
  for (int done = 0; done < frames;) {
    const int n = std::min(frames - done, 1024);
    std::fill(sum, sum + n, 0.0f);
    for (Channel& c : channels_) {
      if (c.voice == 0 || c.paused || c.finished || !c.samples || c.samples->empty()) continue;
      const Samples& s = *c.samples;
      for (int i = 0; i < n; ++i) {
        if (c.at >= s.size()) {
          if (!c.loop) {
            c.finished = true;
            break;
          }
          c.at = 0;
        }
        sum[i] += s[c.at++] * c.volume;
      }
    }
    for (int i = 0; i < n; ++i) {
      const Sint16 v = static_cast<Sint16>(std::clamp(sum[i], -32768.0f, 32767.0f));
      out[2 * (done + i)] = out[2 * (done + i) + 1] = v;
    }
    done += n;
  }
}

void SdlAudio::Prepare(const AudioClipRef& clip) {
  if (prepared_.count(clip->id) || preparing_.count(clip->id)) return;
  auto p = std::make_unique<Preparation>();
#ifdef __EMSCRIPTEN__
  // A page has no threads here; its music is prepared at once (the page shows its first frame
  // before the device opens on the first touch anyway).
  p->samples = Convert(*clip);
  p->done = true;
#else
  Preparation* raw = p.get();
  p->worker = std::thread([raw, clip] {
    raw->samples = Convert(*clip);
    raw->done = true;
  });
#endif
  preparing_.emplace(clip->id, std::move(p));
}

bool SdlAudio::Preparing(const AudioClipRef& clip) const {
  auto it = preparing_.find(clip->id);
  return it != preparing_.end() && !it->second->done;
}

void SdlAudio::Pump() {
  if (state_ != State::Open) return;
  for (auto it = waiting_.begin(); it != waiting_.end();) {
    if (Preparing(it->second.clip)) {
      ++it;
      continue;
    }
    Start(it->first, it->second, it->second.clip);
    it = waiting_.erase(it);
  }
}

SdlAudio::Samples SdlAudio::Convert(const AudioClip& clip) {
  Samples out;
  if (clip.sampleRate <= 0 || clip.sampleRate > 384000) return out;
  std::vector<float> in = clip.TakeSamples();
  if (in.empty()) return out;
  for (float& v : in) v = std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
  if (clip.sampleRate == kRate) {
    out.resize(in.size());
    std::transform(in.begin(), in.end(), out.begin(), ToS16);
    return out;
  }
  SDL_AudioStream* s = SDL_NewAudioStream(AUDIO_F32SYS, 1, clip.sampleRate, AUDIO_S16SYS, 1, kRate);
  if (!s) return out;
  if (SDL_AudioStreamPut(s, in.data(), static_cast<int>(in.size() * sizeof(float))) == 0 &&
      SDL_AudioStreamFlush(s) == 0) {
    out.resize(static_cast<size_t>(SDL_AudioStreamAvailable(s)) / sizeof(Sint16));
    const int got = SDL_AudioStreamGet(s, out.data(), static_cast<int>(out.size() * sizeof(Sint16)));
    out.resize(got > 0 ? static_cast<size_t>(got) / sizeof(Sint16) : 0);
  }
  SDL_FreeAudioStream(s);
  return out;
}

std::shared_ptr<const SdlAudio::Samples> SdlAudio::SamplesFor(const AudioClipRef& clip) {
  auto it = prepared_.find(clip->id);
  if (it != prepared_.end()) return it->second.samples;
  Prepared p;
  p.clip = clip;
  if (auto w = preparing_.find(clip->id); w != preparing_.end()) {
    if (!w->second->done) return nullptr;
    if (w->second->worker.joinable()) w->second->worker.join();
    p.samples = std::make_shared<const Samples>(std::move(w->second->samples));
    preparing_.erase(w);
  } else {
    // Short sounds: quick enough in the frame that plays them.
    p.samples = std::make_shared<const Samples>(Convert(*clip));
  }
  if (p.samples->empty()) return nullptr;
  return prepared_.emplace(clip->id, std::move(p)).first->second.samples;
}

bool SdlAudio::Start(int voice, const Waiting& w, const AudioClipRef& clip) {
  std::shared_ptr<const Samples> samples = SamplesFor(clip);
  if (!samples) return false;
  std::shared_ptr<const Samples> drop;  // a finished channel's, let go outside the lock
  Locked lock(device_);
  for (Channel& c : channels_) {
    if (c.voice != 0 && !c.finished) continue;
    drop = c.Clear();
    c.voice = voice;
    c.samples = std::move(samples);
    c.volume = std::clamp(w.volume, 0.0f, 1.0f);
    c.loop = w.loop;
    c.paused = w.paused;
    return true;
  }
  return false;
}

SdlAudio::Channel* SdlAudio::ChannelOf(int voice) {
  for (Channel& c : channels_)
    if (c.voice == voice && !c.finished) return &c;
  return nullptr;
}

const SdlAudio::Channel* SdlAudio::ChannelOf(int voice) const { return const_cast<SdlAudio*>(this)->ChannelOf(voice); }

void SdlAudio::Prune() {
  if (state_ == State::Open) {
    std::shared_ptr<const Samples> drop[kChannels];  // let go outside the lock
    {
      Locked lock(device_);
      for (int i = 0; i < kChannels; ++i)
        if (channels_[i].finished) drop[i] = channels_[i].Clear();
    }
    // Copies of clips nobody holds any more, once no channel plays them (a channel holds its own).
    for (auto it = prepared_.begin(); it != prepared_.end();)
      it = it->second.clip.expired() ? prepared_.erase(it) : std::next(it);
  } else if (state_ == State::NotOpened) {
    const uint64_t now = SDL_GetTicks64();
    for (auto it = waiting_.begin(); it != waiting_.end();)
      it = !it->second.loop && now - it->second.requestedMs > kStaleOneShotMs ? waiting_.erase(it) : std::next(it);
  } else {
    waiting_.clear();
  }
}

int SdlAudio::Play(const AudioClipRef& clip, float volume, bool loop) {
  if (!clip) return -1;
  Prune();
  const int id = nextVoice_;
  nextVoice_ = nextVoice_ == 1000000000 ? 1 : nextVoice_ + 1;
  if (state_ == State::Silent) return id;
  Waiting w;
  w.clip = clip;
  w.volume = volume;
  w.loop = loop;
  w.requestedMs = SDL_GetTicks64();
  if (state_ == State::NotOpened || Preparing(clip)) {
    waiting_[id] = std::move(w);
    return id;
  }
  return Start(id, w, clip) ? id : -1;  // every channel busy, or an empty clip
}

void SdlAudio::Pause(int voice, bool paused) {
  if (auto it = waiting_.find(voice); it != waiting_.end()) it->second.paused = paused;
  Locked lock(device_);
  if (Channel* c = ChannelOf(voice)) c->paused = paused;
}

void SdlAudio::Stop(int voice) {
  waiting_.erase(voice);
  std::shared_ptr<const Samples> drop;  // let go outside the lock
  Locked lock(device_);
  if (Channel* c = ChannelOf(voice)) drop = c->Clear();
}

void SdlAudio::SetVolume(int voice, float volume) {
  if (auto it = waiting_.find(voice); it != waiting_.end()) it->second.volume = volume;
  Locked lock(device_);
  if (Channel* c = ChannelOf(voice)) c->volume = std::clamp(volume, 0.0f, 1.0f);
}

int SdlAudio::sounding() const {
  Locked lock(device_);
  return static_cast<int>(std::count_if(std::begin(channels_), std::end(channels_),
                                        [](const Channel& c) { return c.voice != 0 && !c.finished && !c.paused; }));
}

int SdlAudio::paused() const {
  Locked lock(device_);
  return static_cast<int>(std::count_if(std::begin(channels_), std::end(channels_),
                                        [](const Channel& c) { return c.voice != 0 && !c.finished && c.paused; }));
}

std::shared_ptr<const SdlAudio::Samples> SdlAudio::SamplesOf(int voice) const {
  Locked lock(device_);
  const Channel* c = ChannelOf(voice);
  return c ? c->samples : nullptr;
}

}  // namespace zel
