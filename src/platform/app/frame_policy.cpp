/*
 * Turns the engine's busy state, next wake time and clock into a sleep or a step, and flushes the
 * prefs after a frame.
 */
#include "platform/app/frame_policy.h"

#include <algorithm>

#include "platform/core/prefs_store.h"
#include "platform/engine.h"
#include "platform/time/clock.h"

namespace platform {

FramePolicy::Rest FramePolicy::afterFrame(const Engine& engine, bool dirty) {
    if (dirty || engine.busy()) return {};
    Rest rest;
    rest.sleep = true;
    const double next = engine.nextWakeSec();
    // A wake time already past gives 0, since a negative value would mean sleeping until input.
    if (next >= 0) rest.forSec = std::max(0.0, next - engine.clock().gameTimeSec());
    return rest;
}

double FramePolicy::busyStep(double elapsedSec) {
    return std::clamp(elapsedSec, 0.0, kMaxBusyStepSec);
}

void FramePolicy::wake(Engine& engine, double sleptSec) {
    if (sleptSec > 0) engine.tick(sleptSec, false);
}

void FramePolicy::frameShown(Engine& engine) {
    engine.prefs().flush();
}

}  // namespace platform
