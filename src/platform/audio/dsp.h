#pragma once

#include <cmath>
#include <cstdint>

// Small signal-processing building blocks shared by the clip synthesizer and the music.
namespace platform::dsp {

inline constexpr double kTwoPi = 6.283185307179586;
// ln(1000): a decay whose time constant is t / kSixtyDb falls 60 dB in t.
inline constexpr double kSixtyDb = 6.907755278982137;

// Per-sample multiplier that makes a level fall 60 dB in `seconds`.
inline double decayCoefficient(double seconds, int sampleRate) {
    return std::exp(-kSixtyDb / (seconds * sampleRate));
}

// Smoothing factor of a one-pole low-pass filter with the given cutoff.
inline float onePoleCoefficient(double cutoffHz, int sampleRate) {
    const double limited = std::fmin(cutoffHz, 0.45 * sampleRate);
    return static_cast<float>(1.0 - std::exp(-kTwoPi * limited / sampleRate));
}

// Correction that removes most of the aliasing of a step in a naive oscillator; `t` is the
// phase in [0, 1) and `dt` the phase increment per sample.
inline float polyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

// Leaves quiet signals untouched and bends peaks smoothly toward `ceiling`, so a loud mix
// saturates gently instead of clipping.
inline float softClip(float x, float knee = 0.75f, float ceiling = 0.97f) {
    const float magnitude = std::fabs(x);
    if (magnitude <= knee) return x;
    const float room = ceiling - knee;
    const float bent = knee + room * std::tanh((magnitude - knee) / room);
    return std::copysign(bent, x);
}

inline int16_t toInt16(float x) {
    return static_cast<int16_t>(std::lrint(softClip(x) * 32767.0f));
}

// Small, fast, seedable noise source (xorshift32); never seeded with zero.
class Rng {
  public:
    explicit Rng(uint32_t seed) : state_(seed != 0 ? seed : 0x9e3779b9u) {}
    uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Uniform in [-1, 1).
    float bipolar() { return static_cast<float>(next() >> 8) * (2.0f / 16777216.0f) - 1.0f; }
    // Uniform in [0, 1).
    float unit() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }

  private:
    uint32_t state_;
};

// Mixes two seeds into one (for per-layer and per-note noise streams).
inline uint32_t mixSeed(uint32_t a, uint32_t b) {
    uint32_t h = a * 0x85ebca6bu ^ (b + 0x9e3779b9u + (a << 6) + (a >> 2));
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    return h;
}

}  // namespace platform::dsp
