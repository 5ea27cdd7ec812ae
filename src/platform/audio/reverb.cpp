/*
 * Builds a room tail from a stereo send. The constructor sizes each delay line once for the sample
 * rate; process then folds both inputs into one mono feed and runs it through the left and right
 * sides, which differ only in delay length. Buffers, cursors and filter stores live on between
 * calls, so a tail carries over from one block to the next.
 */
#include "platform/audio/reverb.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
// Delay lengths in frames at 44.1 kHz: mutually prime-ish, so the echoes do not line up.
constexpr std::array<int, 4> kCombFrames = {1116, 1277, 1422, 1557};
constexpr std::array<int, 2> kAllPassFrames = {556, 341};
constexpr int kStereoSpreadFrames = 23;
constexpr float kInputGain = 0.03f;  // combs in parallel add up; keep the tail below the dry mix

std::vector<float> delayLine(int framesAt44k, int spread, int sampleRate) {
    const double scale = sampleRate / 44100.0;
    // At 48 kHz the 1116-frame line becomes round(1214.7) = 1215 frames. The minimum of one frame
    // matters because processSide indexes the buffer without checking for empty.
    const auto frames =
        static_cast<std::size_t>(std::max(1.0, std::round((framesAt44k + spread) * scale)));
    return std::vector<float>(frames, 0.0f);
}
}  // namespace

// Clamping holds feedback_ between 0.70 and 0.98, below 1, so the echoes die away; size 0.5 gives
// 0.84. Damping is capped at 0.6.
Reverb::Reverb(double size, double damping, int sampleRate)
    : feedback_(static_cast<float>(0.7 + 0.28 * std::clamp(size, 0.0, 1.0))),
      damping_(static_cast<float>(std::clamp(damping, 0.0, 1.0) * 0.6)) {
    for (std::size_t s = 0; s < sides_.size(); ++s) {
        const int spread = s == 0 ? 0 : kStereoSpreadFrames;
        for (std::size_t c = 0; c < kCombFrames.size(); ++c) {
            sides_[s].combs[c].buffer = delayLine(kCombFrames[c], spread, sampleRate);
        }
        for (std::size_t a = 0; a < kAllPassFrames.size(); ++a) {
            sides_[s].allPasses[a].buffer = delayLine(kAllPassFrames[a], spread, sampleRate);
        }
    }
}

float Reverb::processSide(Side& side, float input) {
    float sum = 0.0f;
    for (Comb& comb : side.combs) {
        const float out = comb.buffer[comb.cursor];
        // A one-pole low-pass inside the loop: each trip round the comb loses more treble, so the
        // tail darkens as it fades.
        comb.store = out * (1.0f - damping_) + comb.store * damping_;
        comb.buffer[comb.cursor] = input + comb.store * feedback_;
        if (++comb.cursor == comb.buffer.size()) comb.cursor = 0;
        sum += out;
    }
    for (AllPass& pass : side.allPasses) {
        const float delayed = pass.buffer[pass.cursor];
        // The line takes the incoming sum, so this write has to come before sum is replaced by the
        // stage's output.
        pass.buffer[pass.cursor] = sum + delayed * 0.5f;
        sum = delayed - sum;
        if (++pass.cursor == pass.buffer.size()) pass.cursor = 0;
    }
    return sum;
}

void Reverb::process(const float* inLeft, const float* inRight, float* outLeft, float* outRight,
                     int frames, float returnGain) {
    for (int i = 0; i < frames; ++i) {
        const float input = (inLeft[i] + inRight[i]) * kInputGain;
        outLeft[i] += returnGain * processSide(sides_[0], input);
        outRight[i] += returnGain * processSide(sides_[1], input);
    }
}

}  // namespace platform
