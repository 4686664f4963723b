#pragma once
// A 48-bit linear congruential generator with the classic drand48 constants. Each
// battle owns one, seeded once, so every random choice of a battle follows from its seed.

#include <cstdint>

class Rand48 {
 public:
  explicit Rand48(std::uint64_t seed = 0) { seed48(seed); }

  void seed48(std::uint64_t seed) {
    mState = ((seed << 16) | 0x330Eu) & kMask;
    mSeed = seed;
  }
  std::uint64_t getSeed() const { return mSeed; }

  // A non-negative 31-bit value (lrand48).
  std::int32_t nextInt31() {
    step();
    return static_cast<std::int32_t>(mState >> 17);
  }
  // A value in 0 .. bound-1; 0 for a bound of 1 or less.
  int nextBelow(int bound) {
    const std::int32_t v = nextInt31();
    return bound > 1 ? static_cast<int>(v % bound) : 0;
  }

 private:
  static constexpr std::uint64_t kMask = (std::uint64_t{1} << 48) - 1;
  void step() { mState = (0x5DEECE66Dull * mState + 0xBull) & kMask; }

  std::uint64_t mState = 0;
  std::uint64_t mSeed = 0;
};
