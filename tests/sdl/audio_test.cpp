// The window's mixer with SDL's dummy audio driver (no sound card needed): sounds asked for before
// the device opens start once it does, voices stop, pause and change volume, clips are converted
// to the device format, and with no device at all every call still works, silently.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio.h"
#include "platform/sdl/sdl_audio.h"

namespace {

zel::AudioClipRef Tone(int rate, float seconds, float amplitude = 0.5f) {
  auto c = std::make_shared<zel::AudioClip>();
  c->name = "Tone";
  c->sampleRate = rate;
  c->samples.resize(static_cast<size_t>(rate * seconds));
  for (size_t i = 0; i < c->samples.size(); ++i) c->samples[i] = amplitude * std::sin(i * 0.05f);
  return c;
}

class Driver {
 public:
  explicit Driver(const char* name) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    if (old) saved_ = old;
    had_ = old != nullptr;
    setenv("SDL_AUDIODRIVER", name, 1);
  }
  ~Driver() {
    if (had_)
      setenv("SDL_AUDIODRIVER", saved_.c_str(), 1);
    else
      unsetenv("SDL_AUDIODRIVER");
  }

 private:
  std::string saved_;
  bool had_ = false;
};

// Music asked for before the device opens is rendered on another thread, never in the frame
// that opens the device: a render that takes long leaves Open quick, and the music plays after.
TEST(Mixer, MusicIsRenderedOffTheFrameThatOpensTheDevice) {
  Driver dummy("dummy");
  zel::SdlAudio audio;
  auto music = std::make_shared<zel::AudioClip>();
  music->name = "Music";
  auto release = std::make_shared<std::atomic<bool>>(false);
  auto renderedOn = std::make_shared<std::thread::id>();
  music->render = [release, renderedOn] {
    *renderedOn = std::this_thread::get_id();
    while (!*release) std::this_thread::sleep_for(std::chrono::milliseconds(1));  // a slow render
    return std::vector<float>(44100, 0.25f);
  };
  audio.Play(music, 1.0f, true);
  audio.Open();  // returns while the render is still held back
  ASSERT_TRUE(audio.open());
  audio.Pump();
  EXPECT_EQ(Mix_Playing(-1), 0);
  *release = true;
  for (int i = 0; i < 2000 && Mix_Playing(-1) == 0; ++i) {
    audio.Pump();
    if (Mix_Playing(-1) == 0) SDL_Delay(1);
  }
  EXPECT_EQ(Mix_Playing(-1), 1);
  EXPECT_NE(*renderedOn, std::this_thread::get_id());
  audio.Close();
}

// The music costs nothing before the device opens (the first frame is drawn meanwhile), and once
// converted to the device format its float samples are not kept beside it.
TEST(Mixer, MusicIsRenderedOnceTheDeviceOpensAndOnlyTheDeviceFormatIsKept) {
  Driver dummy("dummy");
  zel::SdlAudio audio;
  auto music = std::make_shared<zel::AudioClip>();
  music->name = "Music";
  auto renders = std::make_shared<std::atomic<int>>(0);
  const std::vector<float> wave = {0.0f, 0.5f, -0.5f, 0.25f, 2.0f, -3.0f, -0.999f, 0.0001f};
  music->render = [renders, wave] {
    ++*renders;
    std::vector<float> v;
    for (int i = 0; i < 44100; ++i) v.push_back(wave[i % wave.size()]);
    return v;
  };
  audio.Play(music, 1.0f, true);
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_EQ(*renders, 0);
  audio.Open();
  ASSERT_TRUE(audio.open());
  for (int i = 0; i < 2000 && Mix_Playing(-1) == 0; ++i) {
    audio.Pump();
    if (Mix_Playing(-1) == 0) SDL_Delay(1);
  }
  ASSERT_EQ(Mix_Playing(-1), 1);
  EXPECT_EQ(*renders, 1);
  EXPECT_TRUE(music->samples.empty());
  Mix_Chunk* chunk = nullptr;
  for (int ch = 0; ch < Mix_AllocateChannels(-1) && !chunk; ++ch)
    if (Mix_Playing(ch)) chunk = Mix_GetChunk(ch);
  ASSERT_NE(chunk, nullptr);
  // Signed 16-bit stereo at the clip's own rate: both channels alike, out-of-range samples clamped.
  ASSERT_EQ(chunk->alen, 44100u * 4);
  const auto* frames = reinterpret_cast<const Sint16*>(chunk->abuf);
  const Sint16 expected[] = {0, 16383, -16383, 8191, 32767, -32768, -32734, 3};
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(frames[2 * i], expected[i]) << i;
    EXPECT_EQ(frames[2 * i + 1], expected[i]) << i;
  }
  audio.Close();
}

TEST(Mixer, SoundsAskedForBeforeTheDeviceOpensStartWhenItDoes) {
  Driver dummy("dummy");
  zel::SdlAudio audio;
  const zel::AudioClipRef music = Tone(44100, 1.0f);
  const int voice = audio.Play(music, 0.5f, true);
  EXPECT_GT(voice, 0);
  EXPECT_FALSE(audio.open());
  audio.Open();
  ASSERT_TRUE(audio.open());
  // The music was prepared off the frame since it was asked for; it starts at a Pump once ready.
  for (int i = 0; i < 2000 && Mix_Playing(-1) == 0; ++i) {
    audio.Pump();
    if (Mix_Playing(-1) == 0) SDL_Delay(1);
  }
  EXPECT_EQ(Mix_Playing(-1), 1);
  audio.SetVolume(voice, 0.25f);
  audio.Pause(voice, true);
  EXPECT_EQ(Mix_Paused(-1), 1);
  audio.Pause(voice, false);
  EXPECT_EQ(Mix_Paused(-1), 0);
  audio.Stop(voice);
  EXPECT_EQ(Mix_Playing(-1), 0);
  audio.Stop(voice);  // twice is harmless
  audio.Close();
}

TEST(Mixer, VoicesAreIndependent) {
  Driver dummy("dummy");
  zel::SdlAudio audio;
  audio.Open();
  ASSERT_TRUE(audio.open());
  const zel::AudioClipRef clip = Tone(22050, 1.0f);  // converted to the device rate
  const int a = audio.Play(clip, 1, true);
  const int b = audio.Play(clip, 1, true);
  EXPECT_NE(a, b);
  EXPECT_EQ(Mix_Playing(-1), 2);
  audio.Stop(a);
  EXPECT_EQ(Mix_Playing(-1), 1);
  audio.Stop(a);  // a stopped voice never stops the other one
  EXPECT_EQ(Mix_Playing(-1), 1);
  audio.Close();
}

TEST(Mixer, UnplayableClipsPlayNothing) {
  Driver dummy("dummy");
  zel::SdlAudio audio;
  audio.Open();
  ASSERT_TRUE(audio.open());
  auto empty = std::make_shared<zel::AudioClip>();
  auto badRate = std::make_shared<zel::AudioClip>();
  badRate->sampleRate = 0;
  badRate->samples = {0.1f, 0.2f};
  auto wild = std::make_shared<zel::AudioClip>();  // out-of-range and broken samples are tamed
  wild->samples = {5.0f, -7.0f, NAN, INFINITY, 0.5f};
  EXPECT_EQ(audio.Play(empty, 1, false), -1);
  EXPECT_EQ(audio.Play(badRate, 1, false), -1);
  EXPECT_EQ(audio.Play(nullptr, 1, false), -1);
  EXPECT_GT(audio.Play(wild, 1, false), 0);
  audio.Close();
}

TEST(Mixer, WithoutADeviceEverythingWorksSilently) {
  Driver none("no-such-driver");
  zel::SdlAudio audio;
  audio.Open();
  EXPECT_TRUE(audio.silent());
  const int voice = audio.Play(Tone(44100, 0.1f), 1, true);
  EXPECT_GT(voice, 0);
  audio.Pause(voice, true);
  audio.SetVolume(voice, 0.3f);
  audio.Stop(voice);
  EXPECT_GT(audio.Play(Tone(44100, 0.1f), 1, false), voice);
}

}  // namespace
