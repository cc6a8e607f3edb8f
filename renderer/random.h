// The renderer's random number generator: a 32-bit linear congruential generator whose
// results are 15 bits wide. Every random draw of the renderer goes through the one state
// word, so the order of draws decides the whole animation for a given seed.
#pragma once

#include <cstdint>

namespace quorvel {

extern uint32_t RandomState;

void SeedRandom(uint32_t seed);
// Advances the generator; 0..32767.
int32_t NextRandom();
// 0..n; n only for the draw 32767.
int32_t RandomInt(int32_t n);
// [0, x], both ends included.
float RandomFloat(float x);

}  // namespace quorvel
