#pragma once

#include <cstddef>
#include <vector>

namespace platform {

// A ping-pong echo whose repeats alternate sides and grow darker, for space around the melody.
class StereoEcho {
  public:
    StereoEcho(double delaySec, double feedback, double lowpassHz, int sampleRate);

    // Feeds the send signal in and adds the echoes, scaled by `returnGain`, to out.
    void process(const float* inLeft, const float* inRight, float* outLeft, float* outRight,
                 int frames, float returnGain);

  private:
    std::vector<float> left_;
    std::vector<float> right_;
    std::size_t cursor_ = 0;
    float feedback_;
    float dampCoef_;
    float dampLeft_ = 0.0f;
    float dampRight_ = 0.0f;
};

}  // namespace platform
