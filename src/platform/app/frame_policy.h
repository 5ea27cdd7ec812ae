#pragma once

namespace platform {

class Engine;

// The one rule every frame loop follows (the window, the browser and the headless driver):
// whether the loop may sleep after a frame and until when, and how much time each step carries.
// Time spent asleep is advanced before the events that ended the sleep are handled, so an input
// sees the clock at its own moment and nothing it unpauses is charged for the wait.
class FramePolicy {
  public:
    // A hitch while something moves is capped, so motion stays smooth instead of jumping.
    static constexpr double kMaxBusyStepSec = 0.1;

    struct Rest {
        bool sleep = false;
        // How long the sleep may last before something is due; negative: until an input event.
        double forSec = -1.0;
    };

    // Asked once a frame is done. `dirty` is set when input arrived since the last frame.
    static Rest afterFrame(const Engine& engine, bool dirty = false);

    // The step a busy frame carries after `elapsedSec` of real time.
    static double busyStep(double elapsedSec);

    // The time asleep, advanced in full (the delayed call that woke the loop is then due)
    // before any event is handled; the frame drawn afterwards carries only what follows.
    static void wake(Engine& engine, double sleptSec);

    // A frame is on screen: work that must not delay the picture runs here (the prefs write
    // today; anything else that should wait for a drawn frame belongs here too).
    static void frameShown(Engine& engine);
};

}  // namespace platform
