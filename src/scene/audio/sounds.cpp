// The recipes of the named game sounds and their cache. Praise and fanfares sit in C major so
// that sounds overlapping the music (also in C) never clash.
#include "scene/audio/sounds.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>

#include "engine/log.h"
#include "scene/audio/music.h"
#include "scene/audio/synth.h"

namespace zellory::sounds {

namespace {
using synth::Midi;
using synth::Mix;
using synth::Noise;
using synth::Tone;
using synth::Wave;

// Builds a tone from a MIDI note number. The release is 30% of the length, capped at 0.05 s, so
// short notes keep some body: 0.14 s gives 0.042 s, while 0.3 s hits the cap.
Tone Note(float start, float midi, float length, float gain, Wave wave, float decay, float attack = 0.004f) {
  Tone t;
  t.start = start;
  t.freq = Midi(midi);
  t.length = length;
  t.gain = gain;
  t.wave = wave;
  t.decay = decay;
  t.attack = attack;
  t.release = std::min(0.05f, length * 0.3f);
  return t;
}

// A sound that is only a list of parts: tones first, then noises, mixed to the given peak.
std::vector<float> Render(float seconds, float peak, std::initializer_list<Tone> tones,
                          std::initializer_list<Noise> noises = {}) {
  Mix m(seconds);
  for (const Tone& t : tones) m.Add(t);
  for (const Noise& n : noises) m.Add(n);
  // Must come last: it scales the finished sum so its loudest sample equals peak. The gains of the
  // parts therefore only set their balance against each other.
  m.Finish(peak);
  return std::move(m.samples());
}

// Pitch glides by a constant ratio per sample, so the body passes about 186 Hz, not 190, halfway
// from 230 to 150.
std::vector<float> Put() {
  return Render(0.16f, 0.72f,
                {
                    {0, 230, 150, 0.15f, 1.0f, 0.002f, 0.04f, 0.03f},   // body
                    {0, 1250, 900, 0.05f, 0.35f, 0.001f, 0.01f, 0.01f},  // knock
                },
                {{0, 0.03f, 0.35f, 0.0005f, 0.006f, 3000, 300, 7}});  // tap
}

std::vector<float> Swap() {
  return Render(0.14f, 0.55f, {
                                  {0, 560, 1120, 0.11f, 0.8f, 0.004f, 0.07f, 0.03f, Wave::Triangle},  // blip
                                  {0.01f, 1680, 2240, 0.09f, 0.18f, 0.004f, 0.04f, 0.03f},            // shine
                              });
}

// The last bell ends at 0.11 + 0.6 = 0.71 s, inside the 0.75 s buffer. This mix does not wrap, so
// anything past its end would be dropped.
std::vector<float> Destroy() {
  Mix m(0.75f);
  Tone sweep{0, 500, 2600, 0.3f, 0.35f, 0.01f, 0.12f, 0.08f};
  m.Add(sweep);
  Noise whoosh{0, 0.3f, 0.22f, 0.05f, 0.08f, 7000, 1500, 3};
  m.Add(whoosh);
  m.Add(Note(0.05f, 88, 0.6f, 0.5f, Wave::Bell, 0.22f));  // E6
  m.Add(Note(0.11f, 95, 0.6f, 0.42f, Wave::Bell, 0.2f));  // B6
  m.Add(Note(0.17f, 100, 0.5f, 0.25f, Wave::Bell, 0.15f));  // E7
  m.Finish(0.75f);
  return std::move(m.samples());
}

// Praise: a rising arpeggio; each level adds notes, a held chord and sparkle.
std::vector<float> Praise(int level) {
  // Six entries allow levels up to 3, since 3 + level of them are read.
  const float notes[] = {72, 76, 79, 84, 88, 91};
  const int count = 3 + level;  // Good 3 notes, Cool 4, Excellent 5 (+ a top sparkle)
  const float step = 0.075f - 0.006f * level;
  const float total = 0.62f + 0.3f * level;
  Mix m(total);
  for (int i = 0; i < count; ++i) {
    m.Add(Note(i * step, notes[i], 0.45f, 0.5f, Wave::Triangle, 0.16f));
    m.Add(Note(i * step, notes[i] + 12, 0.3f, 0.16f, Wave::Sine, 0.1f));
  }
  // The chord enters one step after the last arpeggio note and fills the rest of the buffer. Level
  // 2 has 5 notes 0.063 s apart, so it starts at 0.315 s and holds for 0.905 s of the 1.22 s
  // total.
  const float chordAt = count * step;
  if (level >= 1) {
    for (float n : {72.0f, 76.0f, 79.0f}) m.Add(Note(chordAt, n, total - chordAt, 0.2f, Wave::Soft, 0.35f, 0.02f));
  }
  if (level >= 2) {
    // Zigzags upward through 96, 103, 101, 108, 106: odd steps jump 7 semitones, and each pair
    // starts 5 higher.
    for (int i = 0; i < 5; ++i) m.Add(Note(chordAt + 0.05f * i, 96 + (i % 2 ? 7 : 0) + (i / 2) * 5, 0.35f, 0.16f, Wave::Bell, 0.12f));
    Tone low = Note(chordAt, 48, total - chordAt, 0.35f, Wave::Sine, 0.4f, 0.01f);
    m.Add(low);
  }
  m.Finish(0.7f + 0.07f * level);
  return std::move(m.samples());
}

// A high-pass of 0 skips that filter, so the rumble keeps its lowest frequencies. The fixed seeds
// make the noise identical on each render, and differ so the two layers are not the same stream.
std::vector<float> BombSound() {
  return Render(1.2f, 0.88f,
                {
                    {0, 120, 34, 1.1f, 1.0f, 0.004f, 0.32f, 0.2f},  // boom
                    {0, 62, 30, 1.0f, 0.6f, 0.01f, 0.45f, 0.3f},    // sub
                },
                {
                    {0, 1.1f, 0.9f, 0.002f, 0.28f, 500, 0, 11},     // rumble
                    {0, 0.15f, 0.45f, 0.0005f, 0.04f, 5000, 200, 5},  // crack
                });
}

std::vector<float> Win() {
  Mix m(1.95f);
  // One fanfare note: a soft tone with slight vibrato, doubled an octave up at a fifth of the
  // gain. Decay follows length, so short and held notes fade in the same proportion.
  auto brass = [&](float at, float note, float len, float gain) {
    Tone t = Note(at, note, len, gain, Wave::Soft, len * 0.9f, 0.012f);
    t.vibratoHz = 5.5f;
    t.vibratoDepth = 0.003f;
    m.Add(t);
    m.Add(Note(at, note + 12, len, gain * 0.2f, Wave::Sine, len * 0.5f, 0.01f));
  };
  brass(0.0f, 67, 0.14f, 0.5f);   // G4
  brass(0.12f, 72, 0.14f, 0.5f);  // C5
  brass(0.24f, 76, 0.14f, 0.5f);  // E5
  brass(0.36f, 79, 0.34f, 0.6f);  // G5
  brass(0.72f, 76, 0.14f, 0.5f);  // E5
  brass(0.84f, 79, 0.14f, 0.5f);  // G5
  // Four voices sound together here, so each is quieter than the single notes before. They end at
  // 1.93 s, just inside the 1.95 s buffer.
  for (float n : {72.0f, 76.0f, 79.0f, 84.0f}) brass(0.98f, n, 0.95f, 0.32f);
  m.Add(Note(0.98f, 48, 0.95f, 0.4f, Wave::Sine, 0.6f, 0.01f));
  for (int i = 0; i < 4; ++i) m.Add(Note(1.0f + 0.06f * i, 96 + 4 * i, 0.3f, 0.12f, Wave::Bell, 0.12f));
  m.Finish(0.8f);
  return std::move(m.samples());
}

std::vector<float> Wow() {
  Mix m(1.25f);
  // Two octaves in 0.7 s, passing 784 Hz at the halfway point. A decay of 0 keeps the level steady
  // until the release.
  Tone gliss{0, 392, 1568, 0.7f, 0.4f, 0.06f, 0, 0.25f};
  gliss.vibratoHz = 9;
  gliss.vibratoDepth = 0.01f;
  m.Add(gliss);
  const float pent[] = {84, 86, 88, 91, 93, 96, 98, 100, 103, 105};
  for (int i = 0; i < 10; ++i) m.Add(Note(0.05f + 0.055f * i, pent[i], 0.4f, 0.3f, Wave::Bell, 0.12f));
  // Ends at 0.6 + 0.65 = 1.25 s, exactly the buffer length, so lengthening the chord means
  // lengthening the mix too.
  for (float n : {79.0f, 84.0f, 88.0f}) m.Add(Note(0.6f, n, 0.65f, 0.22f, Wave::Soft, 0.3f, 0.03f));
  m.Finish(0.78f);
  return std::move(m.samples());
}

std::vector<float> StarEffect() {
  Mix m(0.75f);
  const float notes[] = {96, 100, 103, 108};
  for (int i = 0; i < 4; ++i) m.Add(Note(0.06f * i, notes[i], 0.5f, 0.45f, Wave::Bell, 0.14f));
  Noise shimmer{0, 0.4f, 0.06f, 0.05f, 0.12f, 12000, 6000, 9};
  m.Add(shimmer);
  m.Finish(0.65f);
  return std::move(m.samples());
}

// Notes start 0.28 s apart but last 0.5 s, so each rings into the next. The two low notes join
// only on the final C and rise more slowly beneath it.
std::vector<float> Oversound() {
  Mix m(1.45f);
  m.Add(Note(0.0f, 67, 0.5f, 0.5f, Wave::Triangle, 0.3f, 0.015f));  // G4
  m.Add(Note(0.28f, 63, 0.5f, 0.5f, Wave::Triangle, 0.3f, 0.015f)); // Eb4
  m.Add(Note(0.56f, 60, 0.85f, 0.55f, Wave::Triangle, 0.45f, 0.015f));  // C4
  m.Add(Note(0.56f, 48, 0.85f, 0.35f, Wave::Sine, 0.5f, 0.02f));
  m.Add(Note(0.56f, 55, 0.85f, 0.2f, Wave::Sine, 0.5f, 0.03f));
  m.Finish(0.7f);
  return std::move(m.samples());
}

std::vector<float> Error() {
  Mix m(0.34f);
  // Two flat pulses of 0.15 s with a 0.02 s gap. The 150 and 156 Hz tones beat against each other,
  // and the 30 Hz vibrato adds the roughness.
  for (float at : {0.0f, 0.17f}) {
    Tone a{at, 150, 0, 0.15f, 0.5f, 0.01f, 0, 0.04f, Wave::Soft, 30, 0.02f};
    Tone b{at, 156, 0, 0.15f, 0.4f, 0.01f, 0, 0.04f, Wave::Triangle};
    m.Add(a);
    m.Add(b);
  }
  m.Finish(0.5f);
  return std::move(m.samples());
}

std::vector<float> StartSound() {
  Mix m(1.0f);
  m.Add(Note(0.0f, 72, 0.7f, 0.5f, Wave::Bell, 0.3f));
  m.Add(Note(0.12f, 79, 0.7f, 0.5f, Wave::Bell, 0.3f));
  m.Add(Note(0.24f, 84, 0.75f, 0.5f, Wave::Bell, 0.35f));
  m.Add(Note(0.24f, 60, 0.75f, 0.3f, Wave::Sine, 0.4f, 0.01f));
  m.Finish(0.7f);
  return std::move(m.samples());
}

std::vector<float> Click() {
  return Render(0.05f, 0.45f, {
                                  {0, 1900, 1500, 0.045f, 0.7f, 0.0008f, 0.008f, 0.01f},  // tick
                                  {0, 700, 0, 0.04f, 0.4f, 0.001f, 0.01f, 0.01f},         // body
                              });
}

struct Recipe {
  const char* name;
  std::function<std::vector<float>()> make;
};

// Built on first use. The names are the exact, case-sensitive lookup keys, and the lambdas bind a
// praise level because make takes no arguments.
const std::vector<Recipe>& Recipes() {
  static const std::vector<Recipe> r = {
      {"Put", Put},
      {"Swap", Swap},
      {"destroy", Destroy},
      {"Good", [] { return Praise(0); }},
      {"Cool", [] { return Praise(1); }},
      {"Excellent", [] { return Praise(2); }},
      {"Bomb", BombSound},
      {"win", Win},
      {"wow", Wow},
      {"StarEffect", StarEffect},
      {"Oversound", Oversound},
      {"Error", Error},
      {"StartSound", StartSound},
      {"click", Click},
  };
  return r;
}

// Guards the map inside Cached.
std::mutex& CacheMutex() {
  static std::mutex m;
  return m;
}

// The clip renders its samples when first played (or read), not when the scene is built.
zel::AudioClipRef MakeClip(const std::string& name, std::function<std::vector<float>()> make) {
  auto c = std::make_shared<zel::AudioClip>();
  c->name = name;
  // Must match the rate the mix used to place its samples, or pitch and length would both shift.
  c->sampleRate = synth::kRate;
  c->render = std::move(make);
  return c;
}

// Returns the one shared clip for a name. The lock is not held while the clip is made, so two
// threads may both miss; emplace then keeps the first entry and both get that clip. The spare is
// dropped without having been rendered.
zel::AudioClipRef Cached(const std::string& name, const std::function<std::vector<float>()>& make) {
  static std::map<std::string, zel::AudioClipRef> cache;
  {
    std::lock_guard<std::mutex> lock(CacheMutex());
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
  }
  zel::AudioClipRef clip = MakeClip(name, make);
  std::lock_guard<std::mutex> lock(CacheMutex());
  return cache.emplace(name, clip).first->second;
}
}  // namespace

zel::AudioClipRef Named(const std::string& name) {
  for (const Recipe& r : Recipes()) {
    if (name == r.name) return Cached(name, r.make);
  }
  // A miss is not cached, so each request for an unknown name logs again.
  zel::Debug::Log("sounds: no sound named " + name);
  return nullptr;
}

// Follows the recipe table's order and leaves out the music, which has no recipe there.
std::vector<std::string> Names() {
  std::vector<std::string> out;
  for (const Recipe& r : Recipes()) out.emplace_back(r.name);
  return out;
}

// Shares the cache with the named sounds, so no recipe may take this key.
zel::AudioClipRef Music() { return Cached("backgroundMusic", RenderMusic); }

}  // namespace zellory::sounds
