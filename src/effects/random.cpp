#include "effects/random.h"

namespace {
// Holds 1 until the program seeds it.
uint32_t state = 1;
}  // namespace

void SeedRandom(uint32_t seed) { state = seed; }

uint32_t NextRandom() {
  state = state * 1103515245u + 12345u;
  // The remainder of the whole 32-bit state, not of its low 31 bits.
  return state % 2147483647u;
}

uint32_t RandomState() { return state; }
