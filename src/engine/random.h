// The one seedable random generator of the game (PCG32), so that a seed replays a game exactly.
// Integer draws include the lower bound and exclude the upper one.
#pragma once

#include <cstdint>

namespace zel {

class RandomGenerator {
 public:
  explicit RandomGenerator(uint64_t seed = 0x853c49e6748fea9bULL) { Seed(seed); }
  void Seed(uint64_t seed);
  uint32_t Next();
  // Uniform in [lo, hi); returns lo when hi <= lo.
  int Range(int lo, int hi);
  // Uniform in [lo, hi].
  float Range(float lo, float hi);
  float Value() { return Range(0.0f, 1.0f); }

 private:
  uint64_t state_ = 0, inc_ = 0;
};

namespace Random {
int Range(int lo, int hi);
float Range(float lo, float hi);
float value();
void InitState(uint64_t seed);
}  // namespace Random

}  // namespace zel
