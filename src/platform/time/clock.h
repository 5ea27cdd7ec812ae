#pragma once

#include <cstdint>

namespace platform {

// Frame steps and delays arrive as floats: a time within this of its target has reached it.
// Routines, delayed calls and tweens all compare with it.
constexpr double kTimeEpsilonSec = 1e-5;

// The run's one clock: game time and real (unscaled) time, both in seconds, and the frame count.
// A window run feeds it real elapsed time; a headless run advances it by hand.
class Clock {
  public:
    void advance(double dtSec) {
        deltaSec_ = dtSec * timeScale_;
        gameSec_ += deltaSec_;
        realSec_ += dtSec;
        unscaledDeltaSec_ = dtSec;
        frame_ += 1;
    }
    double gameTimeSec() const { return gameSec_; }
    double realTimeSec() const { return realSec_; }
    double deltaSec() const { return deltaSec_; }
    double unscaledDeltaSec() const { return unscaledDeltaSec_; }
    uint64_t frame() const { return frame_; }
    void setTimeScale(double scale) { timeScale_ = scale; }
    double timeScale() const { return timeScale_; }

  private:
    double gameSec_ = 0.0;
    double realSec_ = 0.0;
    double deltaSec_ = 0.0;
    double unscaledDeltaSec_ = 0.0;
    double timeScale_ = 1.0;
    uint64_t frame_ = 0;
};

}  // namespace platform
