/*
 * Follows one particle burst from play() until it rests in the pool, checking at each stage
 * whether the engine still asks for frames. The pools are set up first, since the finished burst
 * is expected under ParticlePool, where Recover::pooled must find it by name.
 */
#include <gtest/gtest.h>

#include "platform/particles/particle_system.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "play/particle_manager.h"
#include "play/recover.h"
#include "support/engine_fixture.h"

namespace Norvane::Kestrune {
namespace {

class ParticleBurst : public testing_support::EngineFixture {};

TEST_F(ParticleBurst, LivesItsLifetimeKeepsFramesComingThenGoesBackToItsPool) {
    platform::Node* pools = spawn("Recover");
    auto* recover = pools->addComponent<Recover>();
    recover->ParticlePool = pools->addChild(std::make_unique<platform::Node>("ParticlePool"));
    recover->BlocksPool = pools->addChild(std::make_unique<platform::Node>("BlocksPool"));
    recover->BlocksAnimePool = pools->addChild(std::make_unique<platform::Node>("BlocksAnimePool"));

    platform::Node* burst = spawn("Burst_test");
    auto* autoDestruction = burst->addComponent<ParticleAutoDestruction>();
    // The particle system sits on a child node, so play() on the parent has to reach down to it.
    auto* system = burst->addChild(std::make_unique<platform::Node>("Sparks"))
                       ->addComponent<platform::ParticleSystem>();
    system->burstCount = 6;
    system->lifetimeSec = {0.2f, 0.3f};
    autoDestruction->play();
    // All six particles exist as soon as play() returns, before any frame has run.
    EXPECT_EQ(system->liveParticles(), 6u);
    frames(1);
    EXPECT_TRUE(system->isAlive());
    EXPECT_TRUE(engine_->busy()) << "a live particle asks for the next frame";
    EXPECT_EQ(burst->parent(), &engine_->scene().root());

    frames(19);  // past the longest lifetime
    EXPECT_FALSE(system->isAlive());
    // The move to the pool is checked one frame after the particles are seen dead.
    frames(1);
    EXPECT_EQ(burst->parent(), recover->ParticlePool.get());
    EXPECT_FALSE(burst->activeSelf());
    EXPECT_EQ(Recover::pooled(recover->ParticlePool, "Burst_test"), burst);
    frames(1);
    EXPECT_FALSE(engine_->busy()) << "an idle burst asks for no frames";
}

}  // namespace
}  // namespace Norvane::Kestrune
