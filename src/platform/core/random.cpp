#include "platform/core/random.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace platform {
namespace {

// SplitMix64 finaliser: spreads clock readings that differ in a few low bits over all 64.
uint64_t mix64(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

}  // namespace

Random::Random(uint64_t seed) : seed_(seed), engine_(seed) {}

uint64_t Random::seedFromClock() {
    // The counter keeps generators created within one clock tick apart.
    static uint64_t callCount = 0;
    ++callCount;
    const auto wall =
        static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    const auto steady =
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return mix64(wall ^ mix64(steady ^ mix64(callCount)));
}

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Any int span fits in 32 bits. Multiply-shift maps 32 random bits onto the span; the
    // rejection of the few low products that would over-represent some results keeps every
    // value exactly equally likely.
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) -
                                            static_cast<int64_t>(minInclusive));
    uint64_t product = static_cast<uint64_t>(engine_() >> 32) * span;
    auto low = static_cast<uint32_t>(product);
    if (low < span) {
        const uint32_t threshold = static_cast<uint32_t>(-span) % span;
        while (low < threshold) {
            product = static_cast<uint64_t>(engine_() >> 32) * span;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<int64_t>(minInclusive) +
                            static_cast<int64_t>(product >> 32));
}

float Random::range(float minInclusive, float maxInclusive) {
    if (!(maxInclusive > minInclusive) || !std::isfinite(minInclusive) ||
        !std::isfinite(maxInclusive)) {
        return minInclusive;
    }
    const float u = static_cast<float>(next24Bits()) / static_cast<float>((1u << 24) - 1u);
    // Weighting both ends (instead of min + span * u) cannot overflow for huge bounds and
    // hits each bound exactly at u = 0 and u = 1; the clamp absorbs rounding in between.
    const float value = minInclusive * (1.0f - u) + maxInclusive * u;
    return std::clamp(value, minInclusive, maxInclusive);
}

float Random::value01() {
    return static_cast<float>(next24Bits()) / static_cast<float>(1u << 24);
}

uint32_t Random::next24Bits() {
    return static_cast<uint32_t>(engine_() >> 40);
}

}  // namespace platform
