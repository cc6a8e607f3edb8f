#include "renderer/random.h"

namespace quorvel {

uint32_t RandomState = 0;

namespace {
// 1/32767 as the float the scaling multiplies by (3.0518509e-05).
constexpr float kInverseRandomMax = static_cast<float>(1.0 / 32767.0);
}  // namespace

void SeedRandom(uint32_t seed) { RandomState = seed; }

int32_t NextRandom() {
  RandomState = RandomState * 214013u + 2531011u;  // wraps modulo 2^32
  return static_cast<int32_t>((RandomState >> 16) & 32767u);
}

int32_t RandomInt(int32_t n) {
  // The product stays far below 2^31 for the small n the renderer uses.
  return static_cast<int32_t>(static_cast<int64_t>(NextRandom()) * n / 32767);
}

float RandomFloat(float x) {
  return static_cast<float>(static_cast<double>(NextRandom()) * x * kInverseRandomMax);
}

}  // namespace quorvel
