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
constexpr int kChannels = 32;
constexpr uint64_t kStaleOneShotMs = 500;  // a short sound asked for this long ago is not worth starting late

int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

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
}  // namespace

SdlAudio::~SdlAudio() { Close(); }

void SdlAudio::Close() {
  voices_.clear();
  for (auto& [id, p] : preparing_)
    if (p->worker.joinable()) p->worker.join();
  preparing_.clear();
  if (state_ != State::Open) return;
  Mix_HaltChannel(-1);
  for (auto& [id, c] : chunks_) Mix_FreeChunk(c.chunk);
  chunks_.clear();
  Mix_CloseAudio();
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
  // No format changes allowed: SDL converts to the device, and the clips are converted to this.
  if (Mix_OpenAudioDevice(rate_, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    std::fprintf(stderr, "zellory: no audio device (%s); playing silently\n", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  state_ = State::Open;
  Mix_AllocateChannels(kChannels);
  channelVoice_.assign(kChannels, 0);
  const uint64_t now = SDL_GetTicks64();
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    AudioClipRef clip = std::move(v.clip);
    v.clip.reset();
    const bool stale = !v.loop && now - v.requestedMs > kStaleOneShotMs;
    if (clip && v.loop) Prepare(clip);
    if (clip && !stale && Preparing(clip)) {
      v.clip = std::move(clip);  // starts at a later Pump, once ready
      ++it;
    } else if (!clip || stale || StartVoice(it->first, v, clip) < 0) {
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlAudio::Prepare(const AudioClipRef& clip) {
  if (chunks_.count(clip->id) || preparing_.count(clip->id)) return;
  auto p = std::make_unique<Preparation>();
#ifdef __EMSCRIPTEN__
  // A page has no threads here; its music is prepared at once (the page shows its first frame
  // before the device opens on the first touch anyway).
  p->data = Convert(*clip, rate_);
  p->done = true;
#else
  Preparation* raw = p.get();
  const int rate = rate_;
  p->worker = std::thread([raw, clip, rate] {
    raw->data = Convert(*clip, rate);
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
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    if (!v.clip || Preparing(v.clip)) {
      ++it;
      continue;
    }
    AudioClipRef clip = std::move(v.clip);
    v.clip.reset();
    it = StartVoice(it->first, v, clip) < 0 ? voices_.erase(it) : std::next(it);
  }
}

std::vector<Uint8> SdlAudio::Convert(const AudioClip& clip, int rate) {
  std::vector<Uint8> out;
  if (clip.sampleRate <= 0 || clip.sampleRate > 384000) return out;
  std::vector<float> in = clip.TakeSamples();
  if (in.empty()) return out;
  for (float& v : in) v = std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
  if (clip.sampleRate == rate) {
    // Already at the device rate: only the sample format and the second channel, the way SDL's
    // own conversion makes them, without its working buffers (the music is megabytes).
    out.resize(in.size() * 2 * sizeof(Sint16));
    auto* o = reinterpret_cast<Sint16*>(out.data());
    for (size_t i = 0; i < in.size(); ++i) {
      const float v = in[i];
      o[2 * i] = o[2 * i + 1] = v >= 1.0f ? 32767 : v <= -1.0f ? -32768 : static_cast<Sint16>(v * 32767.0f);
    }
    return out;
  }
  SDL_AudioStream* s = SDL_NewAudioStream(AUDIO_F32SYS, 1, clip.sampleRate, AUDIO_S16SYS, 2, rate);
  if (!s) return out;
  if (SDL_AudioStreamPut(s, in.data(), static_cast<int>(in.size() * sizeof(float))) == 0 &&
      SDL_AudioStreamFlush(s) == 0) {
    out.resize(static_cast<size_t>(SDL_AudioStreamAvailable(s)));
    const int got = SDL_AudioStreamGet(s, out.data(), static_cast<int>(out.size()));
    out.resize(got > 0 ? static_cast<size_t>(got) : 0);
  }
  SDL_FreeAudioStream(s);
  return out;
}

Mix_Chunk* SdlAudio::ChunkFor(const AudioClipRef& clip) {
  auto it = chunks_.find(clip->id);
  if (it != chunks_.end()) return it->second.chunk;
  Chunk c;
  c.clip = clip;
  if (auto p = preparing_.find(clip->id); p != preparing_.end()) {
    if (!p->second->done) return nullptr;
    if (p->second->worker.joinable()) p->second->worker.join();
    c.data = std::move(p->second->data);
    preparing_.erase(p);
  } else {
    c.data = Convert(*clip, rate_);  // short sounds: quick enough in the frame that plays them
  }
  if (c.data.empty()) return nullptr;
  c.chunk = Mix_QuickLoad_RAW(c.data.data(), static_cast<Uint32>(c.data.size()));  // borrows c.data
  if (!c.chunk) return nullptr;
  Mix_Chunk* chunk = c.chunk;
  chunks_.emplace(clip->id, std::move(c));  // moving the vector keeps its buffer where it is
  return chunk;
}

int SdlAudio::StartVoice(int id, Voice& v, const AudioClipRef& clip) {
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return -1;
  const int ch = Mix_PlayChannel(-1, chunk, v.loop ? -1 : 0);
  if (ch < 0 || ch >= static_cast<int>(channelVoice_.size())) return -1;
  channelVoice_[ch] = id;
  Mix_Volume(ch, MixVolume(v.volume));
  if (v.paused) Mix_Pause(ch);
  v.channel = ch;
  return ch;
}

int SdlAudio::LiveChannel(int id, const Voice& v) const {
  if (state_ != State::Open || v.channel < 0) return -1;
  if (channelVoice_[v.channel] != id || !Mix_Playing(v.channel)) return -1;
  return v.channel;
}

void SdlAudio::Prune() {
  if (state_ == State::Open) {
    for (auto it = voices_.begin(); it != voices_.end();)
      it = LiveChannel(it->first, it->second) < 0 ? voices_.erase(it) : std::next(it);
    // Clips nobody holds any more, once nothing plays them.
    for (auto it = chunks_.begin(); it != chunks_.end();) {
      bool playing = false;
      if (it->second.clip.expired())
        for (int ch = 0; ch < static_cast<int>(channelVoice_.size()) && !playing; ++ch)
          playing = Mix_Playing(ch) && Mix_GetChunk(ch) == it->second.chunk;
      if (it->second.clip.expired() && !playing) {
        Mix_FreeChunk(it->second.chunk);
        it = chunks_.erase(it);
      } else {
        ++it;
      }
    }
  } else if (state_ == State::NotOpened) {
    const uint64_t now = SDL_GetTicks64();
    for (auto it = voices_.begin(); it != voices_.end();)
      it = !it->second.loop && now - it->second.requestedMs > kStaleOneShotMs ? voices_.erase(it) : std::next(it);
  } else {
    voices_.clear();
  }
}

int SdlAudio::Play(const AudioClipRef& clip, float volume, bool loop) {
  if (!clip) return -1;
  Prune();
  const int id = nextVoice_;
  nextVoice_ = nextVoice_ == 1000000000 ? 1 : nextVoice_ + 1;
  if (state_ == State::Silent) return id;
  Voice v;
  v.volume = volume;
  v.loop = loop;
  v.requestedMs = SDL_GetTicks64();
  if (state_ == State::NotOpened) {
    v.clip = clip;
    voices_[id] = std::move(v);
    return id;
  }
  if (StartVoice(id, v, clip) < 0) return -1;  // every channel busy, or an empty clip
  voices_[id] = std::move(v);
  return id;
}

void SdlAudio::Pause(int voice, bool paused) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  it->second.paused = paused;
  if (const int ch = LiveChannel(voice, it->second); ch >= 0) paused ? Mix_Pause(ch) : Mix_Resume(ch);
}

void SdlAudio::Stop(int voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  if (const int ch = LiveChannel(voice, it->second); ch >= 0) Mix_HaltChannel(ch);
  voices_.erase(it);
}

void SdlAudio::SetVolume(int voice, float volume) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  it->second.volume = volume;
  if (const int ch = LiveChannel(voice, it->second); ch >= 0) Mix_Volume(ch, MixVolume(volume));
}

}  // namespace zel
