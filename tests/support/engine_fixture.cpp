/*
 * Builds a platform engine directly for each test, without booting the game, and drives it by
 * hand-counted frames. Log echo stays off until the engine is destroyed, so lines logged during
 * its teardown are not echoed either.
 */
#include "support/engine_fixture.h"

#include "platform/audio/audio_device.h"
#include "platform/audio/sound_bank.h"
#include "platform/core/journal.h"
#include "platform/core/log.h"
#include "platform/core/prefs_store.h"
#include "platform/resources/resources.h"
#include "platform/scene/scene.h"
#include "platform/services/app_services.h"
#include "platform/services/audio.h"
#include "support/game_fixture.h"

namespace testing_support {

void EngineFixture::SetUp() {
    platform::setLogEchoToStderr(false);
    platform::journal().clear();
    engine_ = std::make_unique<platform::Engine>(
        std::make_unique<platform::PrefsStore>(""),
        std::make_unique<platform::AppServices>(platform::AppServices::Config{}),
        std::make_unique<platform::Audio>(std::unique_ptr<platform::AudioDevice>(), nullptr),
        std::make_unique<platform::Resources>(dataDir()), 7);
}

void EngineFixture::TearDown() {
    engine_.reset();
    platform::setLogEchoToStderr(true);
}

void EngineFixture::frames(int count) {
    // A count of 60 advances one second; zero or less does nothing.
    for (int i = 0; i < count; ++i) engine_->tick(1.0 / 60.0);
}

platform::Node* EngineFixture::spawn(const std::string& name) {
    // The scene tree owns the node, so the pointer must not be used after TearDown().
    return engine_->scene().root().addChild(std::make_unique<platform::Node>(name));
}

}  // namespace testing_support
