/*
 * Runs two equally long delay lines behind one shared cursor. The delayed sample goes to the
 * output as it is, while a low-passed copy is fed into the opposite line, so filtering starts with
 * the second repeat. Lines and filter state last between calls.
 */
#include "platform/audio/stereo_echo.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/dsp.h"

namespace platform {

StereoEcho::StereoEcho(double delaySec, double feedback, double lowpassHz, int sampleRate)
    : feedback_(static_cast<float>(feedback)),
      dampCoef_(dsp::onePoleCoefficient(lowpassHz, sampleRate)) {
    // 0.25 s at 44.1 kHz is 11025 frames; a zero delay still gets one frame, so cursor_ has
    // something to index.
    const auto frames = static_cast<std::size_t>(std::max(1.0, std::round(delaySec * sampleRate)));
    left_.assign(frames, 0.0f);
    right_.assign(frames, 0.0f);
}

void StereoEcho::process(const float* inLeft, const float* inRight, float* outLeft, float* outRight,
                         int frames, float returnGain) {
    for (int i = 0; i < frames; ++i) {
        const float delayedLeft = left_[cursor_];
        const float delayedRight = right_[cursor_];
        // Both filters advance before either line is written, so the crossed feedback uses values
        // from the same frame.
        dampLeft_ += dampCoef_ * (delayedLeft - dampLeft_);
        dampRight_ += dampCoef_ * (delayedRight - dampRight_);
        // Each side feeds the other, so repeats bounce left and right.
        left_[cursor_] = inLeft[i] + feedback_ * dampRight_;
        right_[cursor_] = inRight[i] + feedback_ * dampLeft_;
        outLeft[i] += returnGain * delayedLeft;
        outRight[i] += returnGain * delayedRight;
        if (++cursor_ == left_.size()) cursor_ = 0;
    }
}

}  // namespace platform
