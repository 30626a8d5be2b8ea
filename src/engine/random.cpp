// PCG32 (XSH RR): small, fast and reproducible on every platform. Random:: draws from the running
// engine's generator, seeded by the run; with no engine running they draw from a fallback of
// their own. Integer ranges exclude the upper bound; float ranges include both ends.
#include "engine/random.h"

#include "engine/engine.h"

namespace zel {

void RandomGenerator::Seed(uint64_t seed) {
  state_ = 0;
  inc_ = (seed << 1u) | 1u;
  Next();
  state_ += seed;
  Next();
}

uint32_t RandomGenerator::Next() {
  uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  uint32_t rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
}

int RandomGenerator::Range(int lo, int hi) {
  if (hi <= lo) return lo;
  const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(hi) - lo);
  // Rejection sampling keeps every value equally likely.
  const uint32_t limit = static_cast<uint32_t>(-span) % span;
  uint32_t r;
  do r = Next(); while (r < limit);
  return static_cast<int>(static_cast<int64_t>(lo) + r % span);
}

float RandomGenerator::Range(float lo, float hi) {
  const float t = static_cast<float>(Next() >> 8) / static_cast<float>((1u << 24) - 1);
  return lo + (hi - lo) * t;
}

namespace {
RandomGenerator& Gen() {
  static RandomGenerator fallback;
  Engine* e = Engine::Current();
  return e ? e->random() : fallback;
}
}  // namespace

int Random::Range(int lo, int hi) { return Gen().Range(lo, hi); }
float Random::Range(float lo, float hi) { return Gen().Range(lo, hi); }
float Random::value() { return Gen().Value(); }
void Random::InitState(uint64_t seed) { Gen().Seed(seed); }

}  // namespace zel
