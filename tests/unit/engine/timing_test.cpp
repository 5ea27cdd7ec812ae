/*
 * Drives the engine frame by frame, a sixtieth of a second each, and checks when routines and
 * delayed calls run and when they are dropped. Small coroutines report through pointers to
 * counters, flags and lists owned by the test body, so progress can be read between frames. Most
 * tests start them on a component of a spawned node and let the engine's clock move them; one
 * steps a routine directly with its own clock.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine.h"
#include "platform/scene/scene.h"
#include "platform/time/clock.h"
#include "platform/time/routine.h"
#include "platform/time/routine_handle.h"
#include "support/engine_fixture.h"

namespace {

using platform::Component;
using platform::Node;
using platform::Routine;

class Host : public Component {};

// Locals of a routine say when they are destroyed, so a test can see the frame go.
struct Witness {
    bool* gone;
    ~Witness() { *gone = true; }
};

// The counter rises only once the wait is over, so 0 means still waiting and 1 means finished. The
// int must outlive the routine, as only its address is kept in the frame.
Routine countAfter(float sec, int* counter) {
    co_await platform::WaitSeconds{sec};
    ++*counter;
}

// The loop has no exit, so only destroying the frame can end it and set the flag. A step is
// counted before each wait, so the count is one as soon as the routine has been started.
Routine guarded(bool* gone, int* steps) {
    Witness w{gone};
    for (;;) {
        ++*steps;
        co_await platform::NextFrame{};
    }
}

Routine parent(std::vector<int>* order) {
    order->push_back(1);
    // The list is passed as a parameter because parameters are copied into the coroutine's own
    // frame, while a capture would stay behind in the lambda object.
    co_await [](std::vector<int>* o) -> Routine {
        o->push_back(2);
        co_await platform::WaitSeconds{0.1};
        o->push_back(3);
    }(order);
    order->push_back(4);
}

using Timing = testing_support::EngineFixture;

TEST_F(Timing, RoutineWaitsCountGameTimeOnBothSidesOfTheThreshold) {
    auto* host = spawn("host")->addComponent<Host>();
    int counter = 0;
    host->startRoutine("count", countAfter(0.5f, &counter));
    frames(29);  // 0.483 s
    EXPECT_EQ(counter, 0);
    EXPECT_TRUE(host->isRoutineRunning("count"));
    frames(1);  // 0.5 s
    EXPECT_EQ(counter, 1);
    EXPECT_FALSE(host->isRoutineRunning("count"));
}

TEST_F(Timing, AHandleTellsWhetherItsRoutineRunsAndStopsIt) {
    auto* host = spawn("host")->addComponent<Host>();
    int counter = 0;
    bool gone = false;
    int steps = 0;
    const platform::RoutineHandle counting = host->startRoutine(countAfter(0.1f, &counter));
    platform::RoutineHandle looping = host->startRoutine(guarded(&gone, &steps));
    EXPECT_TRUE(counting.running());
    EXPECT_FALSE(platform::RoutineHandle().running());
    frames(6);
    EXPECT_EQ(counter, 1);
    EXPECT_FALSE(counting.running()) << "a finished routine reads as not running";
    EXPECT_TRUE(looping.running());
    looping.stop();
    EXPECT_TRUE(gone) << "stopping destroys the frame";
    EXPECT_FALSE(looping.running());
    looping.stop();  // a second stop changes nothing
}

// A routine stepped by hand on a clock of its own waits in that clock, whatever the run's
// clock says.
TEST_F(Timing, AwaitablesCountInTheClockTheyAreSteppedWith) {
    frames(60);  // the run's clock is one second ahead of the routine's
    platform::Clock own;
    int counter = 0;
    Routine r = countAfter(0.5f, &counter);
    // The first step only runs up to the wait, which begins at this clock's zero. A result of
    // false means not finished yet.
    EXPECT_FALSE(r.step(own, false));
    own.advance(0.49);
    EXPECT_FALSE(r.step(own, false));
    // 0.49 + 0.01 reaches the 0.5 s asked for, so this step passes the wait and runs the routine
    // to its end.
    own.advance(0.01);
    EXPECT_TRUE(r.step(own, false));
    EXPECT_EQ(counter, 1);
}

TEST_F(Timing, TimeScaleSlowsGameTimeWaits) {
    auto* host = spawn("host")->addComponent<Host>();
    int counter = 0;
    engine_->clock().setTimeScale(0.5);
    host->startRoutine("count", countAfter(0.5f, &counter));
    // At half speed a frame adds 1/120 s of game time: 31 frames give about 0.26 s, and 61 give
    // about 0.51 s, just past the wait. At full speed the first 31 would already have been enough.
    frames(31);
    EXPECT_EQ(counter, 0);
    frames(30);
    EXPECT_EQ(counter, 1);
}

TEST_F(Timing, AwaitedChildRunsToCompletionInsideItsParent) {
    auto* host = spawn("host")->addComponent<Host>();
    std::vector<int> order;
    host->startRoutine("p", parent(&order));
    // No frame has passed yet: starting the routine runs it at once, through the parent's first
    // line and into the child as far as its wait.
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    // Six frames make the child's 0.1 s. The parent goes on in the same frame in which the child
    // ends, so 3 and 4 arrive together.
    frames(6);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(Timing, DelayedCallFiresAtItsTimeAndCanBeCancelledByName) {
    auto* host = spawn("host")->addComponent<Host>();
    int fired = 0, cancelled = 0;
    host->invoke("a", 0.2f, [&] { ++fired; });
    host->invoke("b", 0.2f, [&] { ++cancelled; });
    host->cancelInvoke("b");
    // 0.2 s is twelve frames, so eleven must leave the call pending and the next one fires it.
    frames(11);
    EXPECT_EQ(fired, 0);
    frames(1);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(cancelled, 0);
}

TEST_F(Timing, DelayedCallsAndRoutinesDieWithTheirNode) {
    Node* n = spawn("host");
    auto* host = n->addComponent<Host>();
    int fired = 0, steps = 0;
    bool frameGone = false;
    host->invoke("later", 0.1f, [&] { ++fired; });
    host->startRoutine("loop", guarded(&frameGone, &steps));
    frames(2);
    // One step at the start and one for each of the two frames. The delayed call, due after six
    // frames, is still pending when the node is destroyed.
    EXPECT_EQ(steps, 3);
    n->destroy();
    frames(1);
    EXPECT_TRUE(frameGone);  // the coroutine frame and its locals were destroyed
    // Read after the frame in which the node goes, since the routine may still take a step during
    // that frame.
    int stepsAtDeath = steps;
    frames(20);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(steps, stepsAtDeath);
    EXPECT_FALSE(engine_->busy());
}

TEST_F(Timing, StoppingARoutineByNameDestroysItsFrame) {
    auto* host = spawn("host")->addComponent<Host>();
    bool gone = false;
    int steps = 0;
    host->startRoutine("loop", guarded(&gone, &steps));
    host->stopRoutine("loop");
    // Checked before any frame runs: the stop itself destroys the frame, and the single step
    // counted below is the one taken at the start.
    EXPECT_TRUE(gone);
    frames(3);
    EXPECT_EQ(steps, 1);
}

TEST_F(Timing, CallsAddedWhileRunningWaitForTheNextFrame) {
    auto* host = spawn("host")->addComponent<Host>();
    std::vector<int> order;
    // A zero delay still means the next frame, not at once. The inner call is added while the
    // outer one is being run, and must not join that same pass, or a call that adds itself again
    // could keep a frame from ending.
    host->invoke("first", 0.f, [&] {
        order.push_back(1);
        host->invoke("second", 0.f, [&] { order.push_back(2); });
    });
    frames(1);
    EXPECT_EQ(order, (std::vector<int>{1}));
    frames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

}  // namespace
