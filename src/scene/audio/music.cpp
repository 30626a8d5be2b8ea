/*
 * Lays timed notes into one 20 s buffer and returns its samples. Each bar of the chord table
 * supplies a pad, two bass notes and an eight-step arpeggio, then a separate melody table is added
 * on top. Pitches in both tables are MIDI numbers, turned into hertz as the tones are made. The
 * overall level is set last, once the tails that wrap past the end have been mixed in.
 */
#include "scene/audio/music.h"

#include "scene/audio/synth.h"

namespace zellory::sounds {

namespace {
using synth::Midi;
using synth::Tone;
using synth::Wave;

constexpr float kBeat = 0.625f;  // 96 beats a minute
constexpr float kBar = 4 * kBeat;
constexpr int kBars = 8;

struct Chord {
  float pad[4];
  float root, fifth;
};
// C, Am7, Fmaj7, G, then C, Em7, Fmaj7, G: voiced close so the pad barely moves between bars.
constexpr Chord kChords[kBars] = {
    {{60, 64, 67, 71}, 36, 43}, {{57, 60, 64, 67}, 45, 40}, {{57, 60, 64, 65}, 41, 48}, {{55, 59, 62, 67}, 43, 38},
    {{60, 64, 67, 71}, 36, 43}, {{55, 59, 62, 64}, 40, 47}, {{57, 60, 64, 65}, 41, 48}, {{55, 59, 62, 67}, 43, 38},
};

// The beat counts from 0 within its bar and may be fractional: {4, 3.5f, 76, 0.5f} starts at 4 *
// 2.5 + 3.5 * 0.625 = 12.1875 s.
struct MelodyNote {
  int bar;
  float beat, midi, beats;
};
constexpr MelodyNote kMelody[] = {
    {0, 0, 76, 1.5f}, {0, 1.5f, 74, 0.5f}, {0, 2, 72, 1}, {0, 3, 67, 1},
    {1, 0, 69, 1.5f}, {1, 1.5f, 72, 0.5f}, {1, 2, 76, 2},
    {2, 0, 77, 1},    {2, 1, 76, 1},       {2, 2, 72, 1}, {2, 3, 69, 1},
    {3, 0, 74, 3},    {3, 3, 71, 1},
    {4, 0, 72, 1},    {4, 1, 76, 1},       {4, 2, 79, 1.5f}, {4, 3.5f, 76, 0.5f},
    {5, 0, 79, 1},    {5, 1, 76, 1},       {5, 2, 74, 2},
    {6, 0, 72, 1},    {6, 1, 74, 1},       {6, 2, 76, 1}, {6, 3, 77, 1},
    {7, 0, 74, 2},    {7, 2, 71, 1},       {7, 3, 67, 1},
};

// Indices into Chord::pad, one per half beat, so they must stay within 0 to 3.
constexpr int kArp[8] = {0, 1, 2, 3, 2, 1, 2, 3};
}  // namespace

std::vector<float> RenderMusic() {
  synth::Mix m(kBars * kBar, true);
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& c = kChords[bar];
    const float t0 = bar * kBar;
    for (float n : c.pad) {
      // Lasts 3.2 s in a 2.5 s bar: the 0.8 s release begins at 2.4 s and fades out under the next
      // chord's rise.
      Tone pad{t0, Midi(n), 0, kBar + 0.7f, 0.075f, 0.45f, 0, 0.8f, Wave::Sine};
      m.Add(pad);
    }
    Tone bass1{t0, Midi(c.root), 0, 2 * kBeat + 0.3f, 0.26f, 0.01f, 1.0f, 0.35f, Wave::Soft};
    Tone bass2{t0 + 2 * kBeat, Midi(c.fifth), 0, 2 * kBeat + 0.3f, 0.2f, 0.01f, 0.9f, 0.35f, Wave::Soft};
    m.Add(bass1);
    m.Add(bass2);
    for (int i = 0; i < 8; ++i) {
      Tone arp{t0 + i * kBeat / 2, Midi(c.pad[kArp[i]] + 12), 0, 0.45f, i % 2 ? 0.035f : 0.05f, 0.004f, 0.2f, 0.1f, Wave::Bell};
      m.Add(arp);
    }
  }
  for (const MelodyNote& n : kMelody) {
    const float len = n.beats * kBeat;
    Tone t{n.bar * kBar + n.beat * kBeat, Midi(n.midi), 0, len + 0.45f, 0.17f, 0.012f, 0.5f + 0.3f * n.beats, 0.4f,
           Wave::Bell, 4.5f, 0.002f};
    m.Add(t);
  }
  // Quieter than the effects, which peak around 0.7-0.9.
  m.Finish(0.32f, false);
  return std::move(m.samples());
}

}  // namespace zellory::sounds
