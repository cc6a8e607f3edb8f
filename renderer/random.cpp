#include "renderer/random.h"

namespace quorvel {

namespace {
// 1/32767 as the float the scaling multiplies by (3.0518509e-05).
constexpr float kInverseRandomMax = static_cast<float>(1.0 / 32767.0);
}  // namespace

void SeedRandom(RandomGenerator& random, uint32_t seed) { random.RandomState = seed; }

float RandomFloat(RandomGenerator& random, float x) {
  return static_cast<float>(static_cast<double>(NextRandom(random)) * x * kInverseRandomMax);
}

}  // namespace quorvel
