#include "platform/tween/tween.h"

#include <gtest/gtest.h>

#include "platform/scene/component.h"
#include "platform/scene/scene.h"
#include "platform/tween/node_tweens.h"
#include "support/engine_fixture.h"

namespace {

using platform::Ease;
using platform::Node;

class Host : public platform::Component {};

class Tweens : public testing_support::EngineFixture {
  protected:
    // A node with a component that starts its tweens.
    Host& host(const std::string& name = "n") { return *spawn(name)->addComponent<Host>(); }
};

TEST_F(Tweens, DefaultIsOneSecondExponentialEaseOut) {
    Host& h = host();
    Node* n = &h.node();
    n->rect().sizeDelta = {10, 10};
    bool done = false;
    h.tween().moveLocalX(100.f).setOnComplete([&] { done = true; });
    frames(30);  // t = 0.5: 1 - 2^-5 of the way
    EXPECT_NEAR(n->localPosition().x, 100.f * (1.f - 1.f / 32.f), 0.5f);
    EXPECT_FALSE(done);
    frames(30);
    EXPECT_FLOAT_EQ(n->localPosition().x, 100.f);
    EXPECT_TRUE(done);
    EXPECT_FALSE(h.tween().isTweening());
}

TEST_F(Tweens, BackEaseOvershootsItsTargetAndStopsExactlyOnIt) {
    Host& h = host();
    Node* n = &h.node();
    float peak = 0.f;
    h.tween().scale({2.f, 2.f}, 0.5f).setEase(Ease::OutBack).setOnUpdate([&](float) {
        peak = std::max(peak, n->rect().scale.x);
    });
    frames(40);
    EXPECT_GT(peak, 2.05f);  // ~10 % of the 1 -> 2 span past the end
    EXPECT_FLOAT_EQ(n->rect().scale.x, 2.f);
}

TEST_F(Tweens, DelayHoldsTheStartAndFromTweensJumpFirst) {
    Host& h = host();
    Node* n = &h.node();
    n->setLocalPosition({0, 0});
    h.tween().moveLocalYFrom(-500.f, 0.3f).setDelay(0.2f).setEase(Ease::Linear);
    EXPECT_FLOAT_EQ(n->localPosition().y, -500.f);
    frames(12);  // the delay
    EXPECT_FLOAT_EQ(n->localPosition().y, -500.f);
    frames(9);  // half way
    EXPECT_NEAR(n->localPosition().y, -250.f, 1.f);
    frames(10);
    EXPECT_FLOAT_EQ(n->localPosition().y, 0.f);
}

// A tween ends without its callbacks when its node goes, and also when the component that
// started it goes while the node stays: a callback never outlives its owner.
TEST_F(Tweens, TweensEndWithoutCallbacksOnceTheirNodeOrTheirOwnerIsGone) {
    for (const bool ownerOnOtherNode : {false, true}) {
        SCOPED_TRACE(ownerOnOtherNode ? "owner gone" : "node gone");
        Host& owner = host("owner");
        Node* target = ownerOnOtherNode ? spawn("target") : &owner.node();
        bool done = false;
        int updates = 0;
        owner.tween(*target).value(0.f, 1.f, 0.2f, [&](float) { ++updates; }).setOnComplete([&] {
            done = true;
        });
        owner.node().destroy();
        frames(1);  // the owner goes at the end of this frame
        const int updatesBefore = updates;
        frames(30);
        EXPECT_FALSE(done);
        EXPECT_EQ(updates, updatesBefore);
        EXPECT_EQ(engine_->tweens().count(), 0u);
    }
}

TEST_F(Tweens, PauseHoldsAndResumeContinues) {
    Host& h = host();
    Node* n = &h.node();
    h.tween().moveLocalX(60.f, 1.f).setEase(Ease::Linear);
    frames(30);
    h.tween().pauseAll();
    float held = n->localPosition().x;
    frames(30);
    EXPECT_FLOAT_EQ(n->localPosition().x, held);
    EXPECT_FALSE(engine_->busy());  // a paused tween needs no frames
    h.tween().resumeAll();
    frames(30);
    EXPECT_FLOAT_EQ(n->localPosition().x, 60.f);
}

TEST_F(Tweens, ATweenOfAnInactiveNodeWaitsAndGoesOnWhenItIsActiveAgain) {
    Host& h = host();
    Node* parent = spawn("parent");
    auto child = std::make_unique<Node>("child");
    Node* n = parent->addChild(std::move(child));
    bool done = false;
    h.tween(*n).moveLocalX(60.f, 1.f).setEase(Ease::Linear).setOnComplete([&] { done = true; });
    frames(30);
    EXPECT_NEAR(n->localPosition().x, 30.f, 0.5f);
    parent->setActive(false);
    frames(60);
    EXPECT_NEAR(n->localPosition().x, 30.f, 0.5f) << "it waits while its parent is inactive";
    EXPECT_FALSE(done);
    EXPECT_FALSE(engine_->busy()) << "a waiting tween needs no frames";
    parent->setActive(true);
    frames(29);
    EXPECT_FALSE(done);
    frames(1);
    EXPECT_FLOAT_EQ(n->localPosition().x, 60.f);
    EXPECT_TRUE(done);
}

// A glide on both axes with a fade is one animation: one completion, after the longest part,
// and none when it is stopped part way.
TEST_F(Tweens, AGroupCompletesOnceAfterItsLastTweenAndNotWhenStopped) {
    for (const bool stopped : {false, true}) {
        SCOPED_TRACE(stopped ? "stopped" : "run out");
        Host& h = host();
        Node* n = &h.node();
        n->setLocalPosition({0, 0});
        int completions = 0;
        platform::TweenGroup glide = h.tween().together();
        glide.moveLocalX(30.f, 0.5f).setEase(Ease::Linear);
        glide.moveLocalY(60.f, 0.5f).setEase(Ease::Linear);
        glide.value(0.f, 1.f, 1.f, [](float) {});
        glide.setOnComplete([&] { ++completions; });
        frames(15);
        EXPECT_NEAR(n->localPosition().x, 15.f, 0.5f);
        EXPECT_NEAR(n->localPosition().y, 30.f, 0.5f) << "both axes move together";
        if (stopped) h.tween().stopAll();
        frames(44);  // 59 frames: the glide is over, the fade is not
        EXPECT_EQ(completions, 0);
        frames(1);
        EXPECT_EQ(completions, stopped ? 0 : 1);
        frames(30);
        EXPECT_EQ(completions, stopped ? 0 : 1);
        if (!stopped) {
            EXPECT_FLOAT_EQ(n->localPosition().y, 60.f);
        }
        h.node().destroy();
        frames(1);
    }
}

}  // namespace
