/*
 * Checks when the loop may sleep between frames and when it must keep drawing, by asking
 * FramePolicy::afterFrame about the engine's present state and by counting the clock's frames
 * across a scripted wait. Two small components supply the work: one leaves a delayed call pending,
 * the other moves its node in every update. Each test lets the menu settle first, since start-up
 * activity would keep the loop awake and upset both the answers and the counts.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/app/frame_policy.h"
#include "platform/engine.h"
#include "platform/render/stage.h"
#include "platform/scene/node.h"
#include "platform/time/clock.h"
#include "platform/tween/node_tweens.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "support/game_fixture.h"

namespace {

using platform::Engine;
using platform::FramePolicy;

// Keeps a delayed call two seconds ahead and says when it ran.
class Pinger : public platform::Component {
  public:
    // Stays at -1 until the delayed call runs, so a call that never came cannot pass for a time
    // near started + 2.
    double pingedAt = -1;
    void start() override {
        invoke("ping", 2.f, [this] { pingedAt = Engine::get().clock().gameTimeSec(); });
    }
};

// A square that creeps a little every frame, asking for the next frame only when told to.
class Creeper : public platform::Component {
  public:
    bool asksForFrames = false;
    void update(float dt) override {
        node().setLocalPosition(node().localPosition() + platform::Vec2{60.f * dt, 0.f});
        // One request covers one more frame, whose update asks again, so the chain lasts as long
        // as the flag is set.
        if (asksForFrames) Engine::get().requestFrame();
    }
};

class FrameLoop : public testing_support::GameFixture {
  protected:
    // Lets the menu come to rest (the banner's tips, the start-up checks).
    void settle() { ok("wait 60"); }
    platform::Node* spawnOnScreen(const std::string& name) {
        platform::Node* n =
            platform::findCanvas()->addChild(std::make_unique<platform::Node>(name));
        n->rect().sizeDelta = {80.f, 80.f};
        n->addComponent<platform::Image>()->color = {1.f, 0.f, 0.f, 1.f};
        return n;
    }
    uint64_t frame() { return Engine::get().clock().frame(); }
};

TEST_F(FrameLoop, TheRestingLoopSleepsUntilTheNextTimer) {
    settle();
    FramePolicy::Rest rest = FramePolicy::afterFrame(*engine_);
    ASSERT_TRUE(rest.sleep) << "the menu at rest draws no frames";
    EXPECT_FALSE(FramePolicy::afterFrame(*engine_, true).sleep) << "input is drawn at once";

    auto* pinger = spawnOnScreen("pinger")->addComponent<Pinger>();
    ok("frames 1");
    // Read after the frame that started the component, so it is the moment from which the two
    // seconds count.
    const double started = Engine::get().clock().gameTimeSec();
    rest = FramePolicy::afterFrame(*engine_);
    ASSERT_TRUE(rest.sleep);
    EXPECT_NEAR(rest.forSec, 2.0, 1e-4) << "until the delayed call is due";

    const uint64_t before = frame();
    ok("wait 5");
    EXPECT_NEAR(pinger->pingedAt, started + 2.0, 1e-4) << "on time, not late";
    EXPECT_LE(frame() - before, 6u) << "a few steps, not a frame every 1/60 s";
    EXPECT_NEAR(Engine::get().clock().gameTimeSec(), started + 5.0, 1e-4);

    // With fixed timing even a resting menu steps through every frame: 5 s at 60 a second gives
    // exactly 300.
    ok("timing fixed");
    const uint64_t fixedFrom = frame();
    ok("wait 5");
    EXPECT_EQ(frame() - fixedFrom, 300u);
}

TEST_F(FrameLoop, WhileSomethingMovesTheWaitGoesInFrames) {
    settle();
    platform::Node* n = spawnOnScreen("mover");
    auto* host = n->addComponent<Pinger>();
    // The move ends after 1 s and the delayed call is due at 2 s, so the 3 s wait holds both a
    // busy and a resting stretch.
    host->tween(*n).moveLocalX(200.f, 1.f);
    ok("frames 1");
    EXPECT_FALSE(FramePolicy::afterFrame(*engine_).sleep);
    const uint64_t before = frame();
    ok("wait 3");
    // About a second of frames while it moves, then one step to the delayed call and one to
    // the end of the wait.
    EXPECT_GE(frame() - before, 59u);
    EXPECT_LE(frame() - before, 66u);
    EXPECT_FLOAT_EQ(n->localPosition().x, 200.f);
}

TEST_F(FrameLoop, TheSleepCheckSeesAPictureThatChangesWhileTheLoopSleeps) {
    settle();
    auto* creeper = spawnOnScreen("creeper")->addComponent<Creeper>();
    std::ostringstream out;
    ASSERT_TRUE(driver_->runLine("wait 2", out));
    const std::vector<std::string> faults = driver_->takeSleepFaults();
    ASSERT_FALSE(faults.empty()) << "a square crept while the loop slept";
    EXPECT_NE(faults[0].find("the frame changed"), std::string::npos) << faults[0];

    creeper->asksForFrames = true;
    // Runs an update with the flag already set, so a frame has been requested before the wait
    // begins.
    ok("frames 1");
    ASSERT_TRUE(driver_->runLine("wait 2", out));
    EXPECT_TRUE(driver_->takeSleepFaults().empty()) << "a square that asks for frames gets them";
}

}  // namespace
