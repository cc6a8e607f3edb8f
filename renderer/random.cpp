#include "renderer/random.h"

namespace quorvel {

uint32_t RandomState = 0;

namespace {
// 1/32767 as the float the scaling multiplies by (3.0518509e-05).
constexpr float kInverseRandomMax = static_cast<float>(1.0 / 32767.0);
}  // namespace

void SeedRandom(uint32_t seed) { RandomState = seed; }

float RandomFloat(float x) {
  return static_cast<float>(static_cast<double>(NextRandom()) * x * kInverseRandomMax);
}

}  // namespace quorvel
