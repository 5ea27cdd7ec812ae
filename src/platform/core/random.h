#pragma once

#include <cstdint>
#include <random>

namespace platform {

// The run's one source of randomness. Built on the 64-bit Mersenne Twister, whose output the
// standard fixes, with our own mapping to ranges (the standard distributions differ between
// library vendors), so one seed replays the same draws on every platform.
class Random {
  public:
    explicit Random(uint64_t seed);

    // A fresh seed from the clocks; two calls in one run never return the same value.
    static uint64_t seedFromClock();

    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive]; minInclusive when max <= min or either
    // bound is not finite.
    float range(float minInclusive, float maxInclusive);
    // Uniform float in [0, 1).
    float value01();

    // The seed this generator started from (for logs and replays).
    uint64_t seed() const { return seed_; }
    // The underlying engine, for std::shuffle and the like. The standard algorithms map its
    // output differently per library vendor, so draws that must replay across platforms go
    // through range() instead.
    std::mt19937_64& engine() { return engine_; }

  private:
    // The next 24 random bits: as many as a float's mantissa holds.
    uint32_t next24Bits();

    uint64_t seed_;
    std::mt19937_64 engine_;
};

}  // namespace platform
