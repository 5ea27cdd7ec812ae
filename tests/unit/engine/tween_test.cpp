#include "platform/tween/tween.h"

#include <gtest/gtest.h>

#include "platform/scene/scene.h"
#include "support/engine_fixture.h"

namespace {

using platform::Ease;
using platform::Node;

using Tweens = testing_support::EngineFixture;

TEST_F(Tweens, DefaultIsOneSecondExponentialEaseOut) {
    Node* n = spawn("n");
    n->rect().sizeDelta = {10, 10};
    bool done = false;
    engine_->tweens().moveLocalX(*n, 100.f).setOnComplete([&] { done = true; });
    frames(30);  // t = 0.5: 1 - 2^-5 of the way
    EXPECT_NEAR(n->localPosition().x, 100.f * (1.f - 1.f / 32.f), 0.5f);
    EXPECT_FALSE(done);
    frames(30);
    EXPECT_FLOAT_EQ(n->localPosition().x, 100.f);
    EXPECT_TRUE(done);
    EXPECT_FALSE(engine_->tweens().isTweening(*n));
}

TEST_F(Tweens, BackEaseOvershootsItsTargetAndStopsExactlyOnIt) {
    Node* n = spawn("n");
    float peak = 0.f;
    engine_->tweens().scale(*n, {2.f, 2.f}, 0.5f).setEase(Ease::OutBack).setOnUpdate([&](float) {
        peak = std::max(peak, n->rect().scale.x);
    });
    frames(40);
    EXPECT_GT(peak, 2.05f);  // ~10 % of the 1 -> 2 span past the end
    EXPECT_FLOAT_EQ(n->rect().scale.x, 2.f);
}

TEST_F(Tweens, DelayHoldsTheStartAndFromTweensJumpFirst) {
    Node* n = spawn("n");
    n->setLocalPosition({0, 0});
    engine_->tweens().moveLocalYFrom(*n, -500.f, 0.3f).setDelay(0.2f).setEase(Ease::Linear);
    EXPECT_FLOAT_EQ(n->localPosition().y, -500.f);
    frames(12);  // the delay
    EXPECT_FLOAT_EQ(n->localPosition().y, -500.f);
    frames(9);  // half way
    EXPECT_NEAR(n->localPosition().y, -250.f, 1.f);
    frames(10);
    EXPECT_FLOAT_EQ(n->localPosition().y, 0.f);
}

TEST_F(Tweens, TweensOfADestroyedNodeEndWithoutCallbacks) {
    Node* n = spawn("n");
    bool done = false;
    engine_->tweens().value(*n, 0.f, 1.f, 0.2f, [](float) {}).setOnComplete([&] { done = true; });
    n->destroy();
    frames(30);
    EXPECT_FALSE(done);
    EXPECT_EQ(engine_->tweens().count(), 0u);
}

TEST_F(Tweens, PauseHoldsAndResumeContinues) {
    Node* n = spawn("n");
    engine_->tweens().moveLocalX(*n, 60.f, 1.f).setEase(Ease::Linear);
    frames(30);
    engine_->tweens().pauseAll(*n);
    float held = n->localPosition().x;
    frames(30);
    EXPECT_FLOAT_EQ(n->localPosition().x, held);
    EXPECT_FALSE(engine_->busy());  // a paused tween needs no frames
    engine_->tweens().resumeAll(*n);
    frames(30);
    EXPECT_FLOAT_EQ(n->localPosition().x, 60.f);
}

}  // namespace
