#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace platform {

// A small room: parallel damped comb filters into series all-pass filters per side, with
// slightly different lengths left and right for width.
class Reverb {
  public:
    // `size` (0-1) sets how long the tail rings, `damping` (0-1) how quickly it darkens.
    Reverb(double size, double damping, int sampleRate);

    // Feeds the send signal in and adds the room, scaled by `returnGain`, to out.
    void process(const float* inLeft, const float* inRight, float* outLeft, float* outRight,
                 int frames, float returnGain);

  private:
    struct Comb {
        std::vector<float> buffer;
        std::size_t cursor = 0;
        float store = 0.0f;
    };
    struct AllPass {
        std::vector<float> buffer;
        std::size_t cursor = 0;
    };
    struct Side {
        std::array<Comb, 4> combs;
        std::array<AllPass, 2> allPasses;
    };

    float processSide(Side& side, float input);

    std::array<Side, 2> sides_;
    float feedback_;
    float damping_;
};

}  // namespace platform
