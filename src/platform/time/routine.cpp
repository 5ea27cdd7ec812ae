/*
 * Runs coroutines step by step against a clock. Awaiting one of the wait types records in the
 * promise what the routine waits for, and step() resumes it once that wait is met. An awaited
 * routine moves into its parent's promise and is stepped through the parent until it finishes.
 * Steps come in two kinds, ordinary and end-of-frame, and some waits respond to only one of them.
 */
#include "platform/time/routine.h"

#include <cassert>
#include <exception>

#include "platform/core/log.h"
#include "platform/time/clock.h"

namespace platform {

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrows the exception in flight to learn its type. Returning normally afterwards sends
        // the coroutine to its final suspend point, so the error ends this routine without leaving
        // resume().
        throw;
    } catch (const std::exception& e) {
        logError(std::string("routine stopped by an exception: ") + e.what());
    } catch (...) {
        logError("routine stopped by an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        // Emptying the other handle keeps a single owner per coroutine frame; otherwise both
        // destructors would destroy it.
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool Routine::waitSatisfied(const Clock& clock, bool endOfFrame) {
    auto& wait = handle_.promise().wait;
    switch (wait.kind) {
        case RoutineWait::Kind::None:
            return true;
        case RoutineWait::Kind::GameSeconds:
            // The tolerance absorbs rounding from summed frame steps: a wait until 2.0 is met at
            // 1.999995.
            return clock.gameTimeSec() + kTimeEpsilonSec >= wait.untilSec;
        case RoutineWait::Kind::RealSeconds:
            return clock.realTimeSec() + kTimeEpsilonSec >= wait.untilSec;
        case RoutineWait::Kind::NextFrame:
            // A wait begun in frame 7 ends in the ordinary step of frame 8, not in an end-of-frame
            // step.
            return clock.frame() > wait.afterFrame && !endOfFrame;
        case RoutineWait::Kind::EndOfFrame:
            return endOfFrame;
        case RoutineWait::Kind::Condition:
            // An empty condition counts as met.
            return !endOfFrame && (!wait.condition || wait.condition());
        case RoutineWait::Kind::Child:
            return false;  // handled by step()
    }
    return true;
}

bool Routine::step(const Clock& clock, bool endOfFrame) {
    // Resuming a finished coroutine is undefined behaviour, so it just reports completion again.
    if (done()) return true;
    auto& promise = handle_.promise();
    if (promise.wait.kind == RoutineWait::Kind::Child) {
        if (promise.child && !promise.child->step(clock, endOfFrame)) return false;
        promise.child.reset();
        promise.wait = {};
    } else if (!waitSatisfied(clock, endOfFrame)) {
        return false;
    }
    // Must be cleared before resuming, because the routine records its next wait during resume().
    promise.wait = {};
    // The wait types read this clock while the routine runs, so it has to be set first.
    promise.clock = &clock;
    handle_.resume();
    // A routine that awaits a child which finishes at once goes on in the same step.
    while (!handle_.done() && promise.wait.kind == RoutineWait::Kind::Child && promise.child &&
           promise.child->done()) {
        promise.child.reset();
        promise.wait = {};
        handle_.resume();
    }
    return handle_.done();
}

void Routine::await_suspend(Handle parent) {
    auto& p = parent.promise();
    p.wait.kind = RoutineWait::Kind::Child;
    // Moving the routine into the parent's promise keeps its frame alive while the parent is
    // suspended and leaves the awaited object empty.
    p.child = std::make_unique<Routine>(std::move(*this));
    // The child runs up to its first wait right away, as a started routine does, on the clock
    // its parent was stepped with.
    p.child->step(*p.clock, false);
}

namespace {

// Routines only run inside Routine::step, which hands them its clock first.
const Clock& clockOf(Routine::Handle h) {
    assert(h.promise().clock && "a routine runs only through Routine::step");
    return *h.promise().clock;
}

}  // namespace

void WaitSeconds::await_suspend(Routine::Handle h) const {
    auto& w = h.promise().wait;
    w.kind = RoutineWait::Kind::GameSeconds;
    // The deadline is fixed once, at the await: 1.5 seconds awaited at game time 10 ends at 11.5.
    // Game time follows the time scale, so a scale of 0 holds this wait.
    w.untilSec = clockOf(h).gameTimeSec() + seconds;
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const {
    auto& w = h.promise().wait;
    w.kind = RoutineWait::Kind::RealSeconds;
    w.untilSec = clockOf(h).realTimeSec() + seconds;
}

void NextFrame::await_suspend(Routine::Handle h) const {
    auto& w = h.promise().wait;
    w.kind = RoutineWait::Kind::NextFrame;
    w.afterFrame = clockOf(h).frame();
}

void EndOfFrame::await_suspend(Routine::Handle h) const {
    h.promise().wait.kind = RoutineWait::Kind::EndOfFrame;
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    auto& w = h.promise().wait;
    w.kind = RoutineWait::Kind::Condition;
    // The condition is not tested here; the next ordinary step does that first.
    w.condition = condition;
}

}  // namespace platform
