// Reduced motion: an explosion without the board's jolt and with fewer particles, no move or zoom
// longer than 0.2 s, and the rules' own timings untouched.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "appearance/access_settings.h"
#include "platform/core/prefs_store.h"
#include "platform/engine.h"
#include "platform/particles/particle_system.h"
#include "platform/scene/node.h"
#include "platform/services/app_services.h"
#include "platform/services/assistive.h"
#include "platform/tween/tween.h"
#include "unit/play/play_fixture.h"

namespace {

using play_testing::GamePlay;

class PlayReducedMotion : public play_testing::PlayFixture {
  protected:
    // A bomb at its last count on a filled cell, and the move that sets it off; what the
    // explosion does to the board's position and how many particles fly, frame by frame.
    struct Blast {
        float largestShiftUnits = 0.f;
        size_t mostParticles = 0;
        std::string banner;
    };
    // Sets off the bomb by calling BombCounter directly instead of dropping a piece, then steps 40
    // frames and keeps the largest value seen of each measure. Two calls can be compared because
    // the tray, the filled cell and the bomb are the same in both.
    Blast explode() {
        startGame({"Dot", "Dot", "Dot"}, "OnPlayBombPressed");
        fill({{1, 1}});
        GamePlay& g = play();
        g.putBombOn(*board().findBlock(1, 1), 1);
        platform::Node* content = g.node().find("GamePlay-Content");
        // Read before the blast, since the shift is measured from this position.
        const float restX = content->localPosition().x;
        g.TotalMoves = 7;
        g.BombCounter();
        Blast blast;
        for (int f = 0; f < 40; ++f) {
            // One frame per sample, because a jolt swings back and sparks die out; a longer step
            // could miss the peak.
            ok("frames 1");
            blast.largestShiftUnits =
                std::max(blast.largestShiftUnits, std::fabs(content->localPosition().x - restX));
            // Starts from zero in each frame, so the sum over the particle systems is a momentary
            // count and not a running total.
            size_t live = 0;
            g.node().visit([&](platform::Node& n) {
                if (auto* p = n.getComponent<platform::ParticleSystem>())
                    live += p->liveParticles();
            });
            blast.mostParticles = std::max(blast.mostParticles, live);
        }
        blast.banner = playState()["banner"];
        return blast;
    }
};

TEST_F(PlayReducedMotion, TheExplosionStillsTheBoardAndThinsItsBurst) {
    const Blast full = explode();
    EXPECT_GT(full.largestShiftUnits, 5.f) << "the board jolts with the blast";
    // Stops here when no particle flew, because the halving check below would have nothing to
    // compare with.
    ASSERT_GT(full.mostParticles, 0u);

    // The second blast needs a new start, as the first one has ended its game.
    restart();
    Norvane::Kestrune::setAccessSetting(Norvane::Kestrune::AccessSetting::ReducedMotion, true);
    const Blast calm = explode();
    EXPECT_EQ(calm.largestShiftUnits, 0.f) << "no jolt under reduced motion";
    EXPECT_GT(calm.mostParticles, 0u) << "the burst still shows";
    // Doubling avoids the rounding of an integer division: with 61 particles in the full burst, 30
    // pass and 31 fail.
    EXPECT_LE(calm.mostParticles * 2, full.mostParticles) << "with fewer particles";
    EXPECT_FALSE(full.banner.empty());
    EXPECT_EQ(calm.banner, full.banner) << "and the game over follows as before";
}

TEST_F(PlayReducedMotion, MovesAndZoomsAreCutToTheLimitWhileTimedValuesKeepTheirLength) {
    Norvane::Kestrune::setAccessSetting(Norvane::Kestrune::AccessSetting::ReducedMotion, true);
    startGame();
    platform::Node& piece = *tray().pieceIn(0);
    platform::Node& label = *play().node().find("Header");
    float value = 0.f;
    play().tween(piece).scale({2.f, 2.f}, 1.f).setEase(platform::Ease::Linear);
    play()
        .tween(label)
        .value(0.f, 1.f, 1.f, [&](float v) { value = v; })
        .setEase(platform::Ease::Linear);
    // Longer than the 0.2 s limit but only a quarter of the second both tweens ask for, so a
    // capped zoom is done while the linear value stands near 0.25.
    ok("wait 0.25");
    EXPECT_FLOAT_EQ(piece.rect().scale.x, 2.f) << "a one-second zoom ends by 0.2 s";
    EXPECT_LT(value, 0.5f) << "an animated value (a count, a fade) keeps its own length";

    Norvane::Kestrune::setAccessSetting(Norvane::Kestrune::AccessSetting::ReducedMotion, false);
    // Linear from 2 to 1 over a full second gives about 1.75 after 0.25 s; a capped zoom would
    // already be at 1.
    play().tween(piece).scale({1.f, 1.f}, 1.f).setEase(platform::Ease::Linear);
    ok("wait 0.25");
    EXPECT_GT(piece.rect().scale.x, 1.5f) << "back to full length once switched off";
}

TEST_F(PlayReducedMotion, TheSettingFollowsTheDeviceUntilThePlayerChooses) {
    struct Device : platform::Assistive {
        bool prefersReducedMotion() const override { return true; }
    };
    EXPECT_FALSE(Norvane::Kestrune::reducedMotion());
    platform::Engine::get().app().setAssistive(std::make_unique<Device>());
    EXPECT_TRUE(Norvane::Kestrune::reducedMotion()) << "the desktop asked for less motion";
    EXPECT_GT(platform::Engine::get().tweens().motionCapSec(), 0.f) << "and it is applied";
    Norvane::Kestrune::setAccessSetting(Norvane::Kestrune::AccessSetting::ReducedMotion, false);
    EXPECT_FALSE(Norvane::Kestrune::reducedMotion()) << "the player's choice wins";
    // Written past the setter, over the stored choice of false. The device still asks for less
    // motion, so true shows that the fallback goes to the device and not to off.
    platform::Engine::get().prefs().setInt("ReducedMotion", 7);
    EXPECT_TRUE(Norvane::Kestrune::reducedMotion()) << "a value never written falls back";
}

}  // namespace
