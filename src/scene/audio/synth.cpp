#include "scene/audio/synth.h"

#include <algorithm>
#include <cmath>

namespace zellory::synth {

namespace {
constexpr double kTwoPi = 6.283185307179586;
constexpr int kTable = 4096;

// A sine table with linear interpolation: several times cheaper than std::sin per sample, which
// is what keeps the music loop cheap to precompute.
const std::vector<float>& SineTable() {
  static const std::vector<float> t = [] {
    std::vector<float> v(kTable + 2);  // one spare entry past a full turn for the interpolation
    for (int i = 0; i <= kTable + 1; ++i) v[i] = static_cast<float>(std::sin(kTwoPi * i / kTable));
    return v;
  }();
  return t;
}

inline float TableSin(const float* t, float phase) {  // phase in cycles, [0, 1)
  const float x = phase * kTable;
  const int i = static_cast<int>(x);
  const float f = x - i;
  return t[i] + (t[i + 1] - t[i]) * f;
}
}  // namespace

float Midi(float note) { return 440.0f * std::pow(2.0f, (note - 69) / 12.0f); }

Mix::Mix(float seconds, bool wrap) : s_(static_cast<size_t>(std::max(1.0f, seconds * kRate)), 0.0f), wrap_(wrap) {}

void Mix::Put(long i, float v) {
  const long n = static_cast<long>(s_.size());
  if (i < 0) return;
  if (i >= n) {
    if (!wrap_) return;
    i %= n;
  }
  s_[static_cast<size_t>(i)] += v;
}

namespace {
struct Voice {
  float step, glide;          // phase step in cycles per sample, and its change per sample
  float decayMul;             // per-sample envelope decay
  long attack, release, count;
  float gain;
  float vibStep, vibDepth;
  float d2, d3;               // bell partial decays
};

inline float Advance(float ph, float step) {
  ph += step;
  return ph >= 1.0f ? ph - 1.0f : ph;
}

inline float Fraction(float x) { return x - static_cast<float>(static_cast<int>(x)); }

// The oscillator of one tone, with the wave chosen at compile time so the inner loop has no switch.
template <Wave W, bool Vibrato>
struct Osc {
  const float* table = SineTable().data();
  float phase = 0, p2 = 0, p3 = 0, vib = 0, l2 = 1, l3 = 1, vibFactor = 1;
  int vibCount = 0;
  float step, glide, vibStep, vibDepth, d2, d3;
  explicit Osc(const Voice& v)
      : step(v.step), glide(v.glide), vibStep(v.vibStep), vibDepth(v.vibDepth), d2(v.d2), d3(v.d3) {}

  float Next() {
    float s = step;
    if constexpr (Vibrato) {
      // The vibrato is refreshed every 32 samples: plenty for a few hertz, and it keeps the table
      // lookup off the phase's sample-to-sample dependency chain.
      if (vibCount-- == 0) {
        vibCount = 31;
        vibFactor = 1.0f + vibDepth * TableSin(table, vib);
        vib = Advance(vib, std::min(0.999f, vibStep * 32));
      }
      s *= vibFactor;
    }
    float x;
    if constexpr (W == Wave::Sine) {
      x = TableSin(table, phase);
    } else if constexpr (W == Wave::Triangle) {
      // Band-limited: the first four odd harmonics, so high notes do not alias.
      x = 0.8106f * (TableSin(table, phase) - TableSin(table, Fraction(phase * 3)) / 9 +
                     TableSin(table, Fraction(phase * 5)) / 25 - TableSin(table, Fraction(phase * 7)) / 49);
    } else if constexpr (W == Wave::Soft) {
      x = 0.72f * (TableSin(table, phase) + 0.32f * TableSin(table, Fraction(phase * 2)) +
                   0.12f * TableSin(table, Fraction(phase * 3)));
    } else {
      // A bell's upper partials: inharmonic ratios that die away faster than the fundamental.
      x = 0.7f * (TableSin(table, phase) + 0.42f * l2 * TableSin(table, p2) + 0.22f * l3 * TableSin(table, p3));
      p2 = Advance(p2, std::min(0.999f, s * 2.76f));
      p3 = Advance(p3, std::min(0.999f, s * 5.4f));
      l2 *= d2;
      l3 *= d3;
    }
    phase = Advance(phase, s);
    step *= glide;
    return x;
  }
};

// Renders the tone in three envelope spans (rise, body, fall), each cut where the buffer ends
// so that the inner loops carry no branches. A looping mix folds the overflow onto its start.
template <Wave W, bool Vibrato>
void Render(float* out, long n, bool wrap, long first, const Voice& v) {
  Osc<W, Vibrato> osc(v);
  float level = 1;
  const long relStart = std::max(v.attack, v.count - v.release);
  const float invA = 1.0f / v.attack, invR = 1.0f / v.release;
  auto span = [&](long a, long b, auto shape) {
    while (a < b) {
      long at = first + a;
      if (at >= n) {
        if (!wrap) return;
        at %= n;
      }
      const long len = std::min(b - a, n - at);
      float* o = out + at;
      // Working copies: the output pointer could alias the captured state, locals it cannot.
      Osc<W, Vibrato> local = osc;
      float lv = level;
      const float gain = v.gain, decay = v.decayMul;
      for (long i = 0; i < len; ++i) {
        o[i] += local.Next() * lv * shape(a + i) * gain;
        lv *= decay;
      }
      osc = local;
      level = lv;
      a += len;
    }
  };
  span(0, std::min(v.attack, v.count), [invA](long i) { return static_cast<float>(i) * invA; });
  span(v.attack, relStart, [](long) { return 1.0f; });
  const long count = v.count;
  span(std::max(relStart, std::min(v.attack, count)), count,
       [count, invR](long i) { return std::min(1.0f, static_cast<float>(count - i) * invR); });
}

template <Wave W>
void RenderWave(float* out, long n, bool wrap, long first, const Voice& v) {
  if (v.vibDepth > 0) {
    Render<W, true>(out, n, wrap, first, v);
  } else {
    Render<W, false>(out, n, wrap, first, v);
  }
}
}  // namespace

void Mix::Add(const Tone& t) {
  const long first = std::max(0L, std::lround(t.start * kRate));
  Voice v;
  v.count = std::lround(t.length * kRate);
  if (v.count <= 0 || t.freq <= 0) return;
  v.step = t.freq / kRate;
  v.glide = t.freqEnd > 0 ? static_cast<float>(std::pow(static_cast<double>(t.freqEnd) / t.freq, 1.0 / v.count)) : 1.0f;
  v.decayMul = t.decay > 0 ? static_cast<float>(std::exp(-1.0 / (t.decay * kRate))) : 1.0f;
  v.d2 = t.decay > 0 ? static_cast<float>(std::exp(-1.0 / (t.decay * 0.45 * kRate))) : 1.0f;
  v.d3 = t.decay > 0 ? static_cast<float>(std::exp(-1.0 / (t.decay * 0.2 * kRate))) : 1.0f;
  v.attack = std::max(1L, std::lround(t.attack * kRate));
  v.release = std::max(1L, std::lround(t.release * kRate));
  v.gain = t.gain;
  v.vibStep = t.vibratoHz / kRate;
  v.vibDepth = t.vibratoHz > 0 ? t.vibratoDepth : 0;
  float* out = s_.data();
  const long n = static_cast<long>(s_.size());
  // A loop longer than the tone is assumed; a tone longer than the loop is cut at one wrap.
  if (wrap_ && v.count > n) v.count = n;
  long at = first;
  if (wrap_) {
    at = ((first % n) + n) % n;
  } else if (first >= n) {
    return;
  }
  switch (t.wave) {
    case Wave::Sine: RenderWave<Wave::Sine>(out, n, wrap_, at, v); break;
    case Wave::Triangle: RenderWave<Wave::Triangle>(out, n, wrap_, at, v); break;
    case Wave::Soft: RenderWave<Wave::Soft>(out, n, wrap_, at, v); break;
    case Wave::Bell: RenderWave<Wave::Bell>(out, n, wrap_, at, v); break;
  }
}

void Mix::Add(const Noise& n) {
  const long first = std::lround(n.start * kRate);
  const long count = std::lround(n.length * kRate);
  if (count <= 0) return;
  uint32_t state = n.seed ? n.seed : 1;
  const float lp = 1.0f - std::exp(static_cast<float>(-kTwoPi * n.lowpassHz / kRate));
  const float hp = n.highpassHz > 0 ? std::exp(static_cast<float>(-kTwoPi * n.highpassHz / kRate)) : 0;
  const double decayMul = n.decay > 0 ? std::exp(-1.0 / (n.decay * kRate)) : 1.0;
  const long attack = std::max(1L, std::lround(n.attack * kRate));
  const long release = std::max(1L, std::min(count / 4, std::lround(0.01 * kRate)));
  float low = 0, hpPrevIn = 0, hpOut = 0;
  double level = 1;
  for (long i = 0; i < count; ++i) {
    state = state * 1664525u + 1013904223u;
    const float white = static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
    low += lp * (white - low);
    float v = low;
    if (n.highpassHz > 0) {
      hpOut = hp * (hpOut + v - hpPrevIn);
      hpPrevIn = v;
      v = hpOut;
    }
    float env = static_cast<float>(level);
    if (i < attack) env *= static_cast<float>(i) / attack;
    if (i > count - release) env *= static_cast<float>(count - i) / release;
    Put(first + i, v * env * n.gain);
    level *= decayMul;
  }
}

void Mix::Finish(float peak, bool fadeEdges) {
  if (fadeEdges) {
    const size_t fade = std::min(s_.size() / 2, static_cast<size_t>(0.003 * kRate));
    for (size_t i = 0; i < fade; ++i) {
      const float g = static_cast<float>(i) / fade;
      s_[i] *= g;
      s_[s_.size() - 1 - i] *= g;
    }
  }
  float m = 0;
  for (float v : s_) m = std::max(m, std::fabs(v));
  if (m <= 0) return;
  const float k = peak / m;
  for (float& v : s_) v *= k;
}

}  // namespace zellory::synth
