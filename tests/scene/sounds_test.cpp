// The synthesized sounds: every named sound is a clean, audible, short one-shot that differs
// from the others; the music is a quieter loop with no jump at the loop point.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/log.h"
#include "scene/audio/sounds.h"

namespace sounds = zellory::sounds;

namespace {

// Largest distance from zero, or 0 for no samples. A NaN sample is passed over, since std::max
// keeps the old value when the comparison is false; that is why the tests check AllFinite as well.
float Peak(const std::vector<float>& s) {
  float m = 0;
  for (float v : s) m = std::max(m, std::fabs(v));
  return m;
}

// Squares are summed in double, because a float total loses precision over the hundreds of
// thousands of samples in the music. An empty list gives 0 instead of dividing by zero.
float Rms(const std::vector<float>& s) {
  double sum = 0;
  for (float v : s) sum += static_cast<double>(v) * v;
  return s.empty() ? 0 : static_cast<float>(std::sqrt(sum / s.size()));
}

bool AllFinite(const std::vector<float>& s) {
  return std::all_of(s.begin(), s.end(), [](float v) { return std::isfinite(v); });
}

// Normalised correlation over the common length: 1 for the same waveform.
double Similarity(const std::vector<float>& a, const std::vector<float>& b) {
  // Only the shorter length is compared, so a sound that begins as an exact copy of a longer one
  // still scores 1.
  const size_t n = std::min(a.size(), b.size());
  double ab = 0, aa = 0, bb = 0;
  for (size_t i = 0; i < n; ++i) {
    ab += static_cast<double>(a[i]) * b[i];
    aa += static_cast<double>(a[i]) * a[i];
    bb += static_cast<double>(b[i]) * b[i];
  }
  // Dividing by both energies cancels loudness: if b is a at half volume, this is 0.5 * aa /
  // sqrt(aa * 0.25 * aa) = 1, so a quieter copy counts as the same sound. If either is silent the
  // result is also 1, which makes the difference test fail instead of dividing by zero.
  return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 1;
}

TEST(NamedSounds, EveryNameIsACleanAudibleOneShot) {
  const std::vector<std::string> expected = {"Put", "Swap", "destroy", "Good", "Cool", "Excellent", "Bomb",
                                             "win", "wow", "StarEffect", "Oversound", "Error", "StartSound", "click"};
  EXPECT_EQ(sounds::Names(), expected);
  for (const std::string& name : expected) {
    SCOPED_TRACE(name);
    zel::AudioClipRef c = sounds::Named(name);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->name, name);
    EXPECT_EQ(c->sampleRate, 44100);
    // Must hold before front() and back() below, which are undefined on an empty vector.
    ASSERT_FALSE(c->Samples().empty());
    EXPECT_TRUE(AllFinite(c->Samples()));
    EXPECT_LE(Peak(c->Samples()), 0.9f);
    EXPECT_GE(Peak(c->Samples()), 0.3f) << "not silent";
    const float maxLength = name == "win" ? 2.0f : 1.5f;  // the fanfare may run longer
    EXPECT_LT(c->length(), maxLength);
    EXPECT_LT(std::fabs(c->Samples().front()), 0.01f) << "no click at the start";
    EXPECT_LT(std::fabs(c->Samples().back()), 0.01f) << "no click at the end";
    EXPECT_EQ(sounds::Named(name), c) << "cached";
  }
}

// Length has to rise strictly over all three praises, while loudness is compared only between the
// first and the last.
TEST(NamedSounds, PraiseGrowsWithTheClear) {
  const auto good = sounds::Named("Good"), cool = sounds::Named("Cool"), excellent = sounds::Named("Excellent");
  EXPECT_LT(good->length(), cool->length());
  EXPECT_LT(cool->length(), excellent->length());
  EXPECT_LT(Peak(good->Samples()), Peak(excellent->Samples()));
}

TEST(NamedSounds, DistinctSoundsDiffer) {
  const std::vector<std::string> names = sounds::Names();
  // The 14 names make 91 pairs; j starts after i because a sound compared with itself would score
  // 1.
  for (size_t i = 0; i < names.size(); ++i) {
    for (size_t j = i + 1; j < names.size(); ++j) {
      const auto a = sounds::Named(names[i]), b = sounds::Named(names[j]);
      const bool sameLength = a->Samples().size() == b->Samples().size();
      EXPECT_TRUE(!sameLength || Similarity(a->Samples(), b->Samples()) < 0.9) << names[i] << " vs " << names[j];
      EXPECT_LT(Similarity(a->Samples(), b->Samples()), 0.9) << names[i] << " vs " << names[j];
    }
  }
}

TEST(NamedSounds, UnknownNameGivesNullAndSaysSo) {
  // Drops lines logged earlier, so the single line expected below can only come from this lookup.
  zel::CurrentLog().Take();
  EXPECT_EQ(sounds::Named("Kaboom"), nullptr);
  const std::vector<std::string> lines = zel::CurrentLog().Take();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("Kaboom"), std::string::npos);
}

TEST(Music, IsAQuietSeamlessLoop) {
  zel::AudioClipRef m = sounds::Music();
  ASSERT_TRUE(m);
  EXPECT_EQ(m->sampleRate, 44100);
  EXPECT_GE(m->length(), 16.0f);
  EXPECT_LE(m->length(), 24.0f);
  const std::vector<float>& s = m->Samples();
  EXPECT_TRUE(AllFinite(s));
  EXPECT_GT(Rms(s), 0.03f) << "not silent";
  // Starts above the 0.9 peak limit of the effects, so the minimum ends up as the peak of a real
  // effect.
  float quietestEffect = 1;
  for (const std::string& name : sounds::Names()) quietestEffect = std::min(quietestEffect, Peak(sounds::Named(name)->Samples()));
  EXPECT_LT(Peak(s), quietestEffect) << "the music sits under the effects";
  // Across the loop point the wave moves no more than it does between neighbouring samples.
  float maxStep = 0;
  for (size_t i = 1; i < s.size(); ++i) maxStep = std::max(maxStep, std::fabs(s[i] - s[i - 1]));
  // When the loop repeats, the first sample follows the last, so this is the step heard at the
  // joint.
  const float seam = std::fabs(s.front() - s.back());
  const float localStep = std::max(std::fabs(s[1] - s[0]), std::fabs(s[s.size() - 1] - s[s.size() - 2]));
  EXPECT_LE(seam, maxStep);
  // The limit above uses the largest step anywhere, and one sharp note could make that generous.
  // This one compares the joint with the steps right beside it; the small constant leaves room for
  // rounding when those steps are close to zero.
  EXPECT_LE(seam, 3 * localStep + 1e-4f);
  // And the loop's two ends sound alike: the last and first 50 ms have similar loudness.
  const size_t w = 2205;
  // Both ranges need at least 2205 samples to stay inside the clip; 16 seconds at 44100 Hz gives
  // 705600.
  const std::vector<float> head(s.begin(), s.begin() + w), tail(s.end() - w, s.end());
  // The tolerance is half of the louder end: if one end measures 0.2, the other must be at least
  // about 0.1.
  EXPECT_NEAR(Rms(head), Rms(tail), 0.5f * std::max(Rms(head), Rms(tail)));
  EXPECT_EQ(sounds::Music(), m) << "rendered once";
}

}  // namespace
