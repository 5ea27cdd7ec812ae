#pragma once

#include <array>
#include <cstdint>

#include "platform/audio/dsp.h"
#include "platform/audio/voice_params.h"

namespace platform {

// One sounding note of a VoiceParams: oscillators, envelope, filters and pan, rendered a block
// at a time. It allocates nothing, so the music can start voices on the audio thread.
class SynthVoice {
  public:
    // `freqHz` is the note's pitch (a glide keeps the layer's start-to-end ratio); the note is
    // held `heldSec` before its release; `gainScale` multiplies the layer's gain.
    SynthVoice(const VoiceParams& params, int sampleRate, double freqHz, double heldSec,
               float gainScale, uint32_t seed);

    // Adds the next frames of the note to left/right; returns how many it rendered (fewer than
    // asked only when the note ends).
    int render(float* left, float* right, int frames);

    bool finished() const { return ageFrames_ >= totalFrames_; }
    int64_t totalFrames() const { return totalFrames_; }

  private:
    static constexpr int kMaxUnison = 4;
    static constexpr int kControlFrames = 16;  // sweeps are updated this often

    float oscillate(float& phase, float& modPhase, float dt);
    float envelope();
    void updateControls();

    VoiceParams params_;
    int sampleRate_;
    dsp::Rng rng_;

    int64_t ageFrames_ = 0;
    int64_t attackFrames_ = 0;
    int64_t noteOffFrame_ = 0;
    int64_t totalFrames_ = 0;

    std::array<float, kMaxUnison> phase_{};
    std::array<float, kMaxUnison> modPhase_{};
    std::array<float, kMaxUnison> increment_{};
    float unisonNorm_ = 1.0f;
    double pitchScale_ = 1.0;
    double glideStep_ = 1.0;
    int64_t glideFrames_ = 0;
    float fmIndexOffset_ = 0.0f;  // index above its end value, decaying
    float fmIndexCoef_ = 1.0f;

    float decayLevel_ = 1.0f;
    float decayCoef_ = 1.0f;
    float releaseCoef_ = 1.0f;
    float releaseExp_ = 1.0f;
    float releaseFrom_ = 0.0f;
    float lastEnvelope_ = 0.0f;

    std::array<float, 4> lowpassState_{};
    float lowpassCoef_ = 1.0f;
    double lowpassHz_ = 0.0;
    double lowpassStep_ = 1.0;
    float highpassState_ = 0.0f;
    float highpassCoef_ = 0.0f;

    float gain_ = 0.0f;
    float gainLeft_ = 0.0f;
    float gainRight_ = 0.0f;
};

}  // namespace platform
