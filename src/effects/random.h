#pragma once
#include <cstddef>
#include <cstdint>

// The one process-wide pseudo-random generator: a 32-bit linear congruential
// generator. Every random choice of the program draws from it, in a fixed
// order, so a run is reproducible from its seed.

// Sets the state. Called once per run at start-up.
void SeedRandom(uint32_t seed);

// Advances the state and returns a value in 0 .. 2147483646.
uint32_t NextRandom();

// The current state, for tests that need to save and restore it.
uint32_t RandomState();

// floor(r * n / 2^31): a drawn value scaled to 0 .. n-1 (0 when n is 0).
inline uint32_t ScaleRandom(uint32_t r, uint32_t n) {
  return static_cast<uint32_t>((static_cast<uint64_t>(r) * n) >> 31);
}

// r mod n for every drawn r, n fixed and not 0: a multiplication where `%`
// would divide, for loops that reduce many draws by the same n (Lemire's
// direct remainder, exact for every 32-bit r and n; an n past 32 bits
// leaves every draw as it is).
class RandomModulo {
 public:
  explicit RandomModulo(size_t divisor)
      : n(divisor), inverse(divisor <= UINT32_MAX ? UINT64_MAX / divisor + 1 : 0) {}
  size_t operator()(uint32_t r) const {
    if (n > UINT32_MAX) return r;
    const uint64_t fraction = inverse * r;
    return static_cast<size_t>((static_cast<unsigned __int128>(fraction) * n) >> 64);
  }

 private:
  size_t n;
  uint64_t inverse;
};
