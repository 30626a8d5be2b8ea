// A tiny additive synthesiser for the game's sounds: enveloped tones (table sine, triangle, soft
// harmonics, bells), filtered noise, and a mix buffer that can wrap around for seamless loops.
#pragma once

#include <cstdint>
#include <vector>

namespace zellory::synth {

constexpr int kRate = 44100;

enum class Wave { Sine, Triangle, Soft, Bell };

struct Tone {
  float start = 0;     // seconds
  float freq = 440;    // Hz at the start
  float freqEnd = 0;   // Hz at the end of the tone (exponential glide); 0 keeps freq
  float length = 0.3f; // seconds, release included
  float gain = 0.5f;
  float attack = 0.005f;  // linear rise, seconds
  float decay = 0;        // exponential time constant, seconds; 0 holds the level
  float release = 0.02f;  // linear fall at the end, seconds
  Wave wave = Wave::Sine;
  float vibratoHz = 0, vibratoDepth = 0;  // depth as a frequency ratio, e.g. 0.004
};

struct Noise {
  float start = 0, length = 0.1f, gain = 0.3f;
  float attack = 0.001f, decay = 0.05f;
  float lowpassHz = 4000;  // one-pole low-pass; gives a thud when low, a hiss when high
  float highpassHz = 0;    // one-pole high-pass; 0 is off
  uint32_t seed = 1;
};

class Mix {
 public:
  // A buffer of `seconds`; with wrap set, anything past the end is folded back onto the start.
  explicit Mix(float seconds, bool wrap = false);
  void Add(const Tone& t);
  void Add(const Noise& n);
  // Scales to the given peak (quiet buffers are scaled up too) and fades the first and last
  // milliseconds so a one-shot never starts or stops with a click.
  void Finish(float peak, bool fadeEdges = true);
  std::vector<float>& samples() { return s_; }

 private:
  void Put(long i, float v);
  std::vector<float> s_;
  bool wrap_;
};

// Equal-tempered frequency of a MIDI note number (69 = A4 = 440 Hz).
float Midi(float note);

}  // namespace zellory::synth
