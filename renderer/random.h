// The renderer's random number generator: a 32-bit linear congruential generator whose
// results are 15 bits wide. Every random draw of a scene goes through its one state word,
// so the order of draws decides the whole animation for a given seed.
#pragma once

#include <cstdint>

namespace quorvel {

// The generator's state; the scene that draws from it owns it.
struct RandomGenerator {
  uint32_t RandomState = 0;
};

void SeedRandom(RandomGenerator& random, uint32_t seed);
// [0, x], both ends included.
float RandomFloat(RandomGenerator& random, float x);

// The generator's step and RandomInt are inline: every member draws in every frame, and
// a call apiece would cost more than the arithmetic.

// Advances the generator; 0..32767.
inline int32_t NextRandom(RandomGenerator& random) {
  random.RandomState = random.RandomState * 214013u + 2531011u;  // wraps modulo 2^32
  return static_cast<int32_t>((random.RandomState >> 16) & 32767u);
}

// 0..n; n only for the draw 32767.
inline int32_t RandomInt(RandomGenerator& random, int32_t n) {
  // The product stays far below 2^31 for the small n the renderer uses.
  return static_cast<int32_t>(static_cast<int64_t>(NextRandom(random)) * n / 32767);
}

}  // namespace quorvel
