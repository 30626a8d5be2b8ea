// The window's mixer with SDL's dummy and disk audio drivers (no sound card needed): sounds asked
// for before the device opens start once it does, voices stop, pause and change volume, clips are
// converted to the device format, what reaches the device is their scaled sum, and with no device
// at all every call still works, silently.
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio.h"
#include "platform/sdl/sdl_audio.h"
#include "support/temp_dir.h"

namespace {

zel::AudioClipRef Tone(int rate, float seconds, float amplitude = 0.5f) {
  auto c = std::make_shared<zel::AudioClip>();
  c->name = "Tone";
  c->sampleRate = rate;
  c->samples.resize(static_cast<size_t>(rate * seconds));
  for (size_t i = 0; i < c->samples.size(); ++i) c->samples[i] = amplitude * std::sin(i * 0.05f);
  return c;
}

// Pumps the device until a voice sounds (a clip prepared off the frame starts at a Pump once
// ready), for up to about two seconds; how many sound then.
int PumpUntilSounding(zel::SdlAudio& audio) {
  for (int i = 0; i < 2000 && audio.sounding() == 0; ++i) {
    audio.Pump();
    if (audio.sounding() == 0) SDL_Delay(1);
  }
  return static_cast<int>(audio.sounding());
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
  EXPECT_EQ(audio.sounding(), 0);
  *release = true;
  EXPECT_EQ(PumpUntilSounding(audio), 1);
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
  const int voice = audio.Play(music, 1.0f, true);
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_EQ(*renders, 0);
  audio.Open();
  ASSERT_TRUE(audio.open());
  ASSERT_EQ(PumpUntilSounding(audio), 1);
  EXPECT_EQ(*renders, 1);
  EXPECT_TRUE(music->samples.empty());
  // Mono signed 16-bit at the clip's own rate, converted as SDL converts, out-of-range clamped.
  const auto played = audio.SamplesOf(voice);
  ASSERT_NE(played, nullptr);
  ASSERT_EQ(played->size(), 44100u);
  const std::vector<Sint16> expected = {0, 16383, -16383, 8191, 32767, -32768, -32734, 3};
  EXPECT_EQ(std::vector<Sint16>(played->begin(), played->begin() + 8), expected);
  audio.Close();
}

// What the mixer sends to the device, as SDL's disk driver writes it (both channels alike).
std::vector<Sint16> DeviceStream(const std::function<void(zel::SdlAudio&)>& play) {
  Driver disk("disk");
  // A folder of its own: test programs of other builds may play at the same time.
  zeltest::TempDir dir;
  const std::string file = dir / "mixer_out.raw";
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  {
    zel::SdlAudio audio;
    play(audio);
    // The driver writes a buffer of 1024 frames about every 23 ms; the tests read the first 4000
    // after the sound starts. A loaded machine can starve the device thread, so wait for the file
    // to hold 16 buffers rather than for a fixed time (at most 5 s).
    const auto written = [&file] {
      std::error_code missing;
      const auto size = std::filesystem::file_size(file, missing);
      return missing ? 0 : size;
    };
    for (int i = 0; i < 100 && written() < 16 * 1024 * 2 * sizeof(Sint16); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    audio.Close();
  }
  unsetenv("SDL_DISKAUDIOFILE");
  std::vector<Sint16> left;
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) return left;
  Sint16 frame[2];
  while (std::fread(frame, sizeof(Sint16), 2, f) == 2) {
    EXPECT_EQ(frame[0], frame[1]);
    left.push_back(frame[0]);
  }
  std::fclose(f);
  std::remove(file.c_str());
  return left;
}

zel::AudioClipRef Constant(float v, int n) {
  auto c = std::make_shared<zel::AudioClip>();
  c->samples.assign(static_cast<size_t>(n), v);
  return c;
}

// Voices are scaled by their volume and summed; a one-shot ends with its clip.
TEST(Mixer, VoicesAreScaledAndSummedInTheDeviceStream) {
  const std::vector<Sint16> out = DeviceStream([](zel::SdlAudio& audio) {
    audio.Play(Constant(0.5f, 2000), 0.5f, false);  // 16383 at half volume
    audio.Play(Constant(0.25f, 3000), 1.0f, false);  // 8191
    audio.Open();  // both start before the device runs
    ASSERT_TRUE(audio.open());
  });
  // The device thread may write a buffer of silence while it is still paused (a loaded machine
  // schedules it before Open unpauses it), so the sum is read from its first sample on.
  const auto first = std::find_if(out.begin(), out.end(), [](Sint16 v) { return v != 0; });
  const size_t start = static_cast<size_t>(first - out.begin());
  ASSERT_GE(out.size(), start + 4000u);
  for (size_t i : {0, 1, 1000, 1999}) EXPECT_EQ(out[start + i], 16382) << i;  // 8191.5 + 8191
  for (size_t i : {2000, 2999}) EXPECT_EQ(out[start + i], 8191) << i;
  for (size_t i : {3000, 3999}) EXPECT_EQ(out[start + i], 0) << i;
}

// A looping voice starts over where its clip ends, with no gap.
TEST(Mixer, ALoopingVoiceRepeatsItsClipWithoutAGap) {
  auto ramp = std::make_shared<zel::AudioClip>();
  for (int i = 0; i < 300; ++i) ramp->samples.push_back((i + 1) / 400.0f);
  const std::vector<Sint16> out = DeviceStream([&](zel::SdlAudio& audio) {
    audio.Open();
    ASSERT_TRUE(audio.open());
    audio.Play(ramp, 1.0f, true);
  });
  const auto first = std::find_if(out.begin(), out.end(), [](Sint16 v) { return v != 0; });
  ASSERT_LT(first + 1000, out.end());
  for (int i = 0; i < 1000; ++i) EXPECT_EQ(first[i], static_cast<Sint16>((i % 300 + 1) / 400.0f * 32767.0f)) << i;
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
  EXPECT_EQ(PumpUntilSounding(audio), 1);
  audio.SetVolume(voice, 0.25f);
  audio.Pause(voice, true);
  EXPECT_EQ(audio.paused(), 1);
  audio.Pause(voice, false);
  EXPECT_EQ(audio.paused(), 0);
  audio.Stop(voice);
  EXPECT_EQ(audio.sounding(), 0);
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
  EXPECT_EQ(audio.sounding(), 2);
  audio.Stop(a);
  EXPECT_EQ(audio.sounding(), 1);
  audio.Stop(a);  // a stopped voice never stops the other one
  EXPECT_EQ(audio.sounding(), 1);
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
