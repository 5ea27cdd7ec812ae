/*
 * Gives the localization tests an engine they can start, fill with nodes, step by frames and
 * question through its log. Components are registered in SetUp, but the engine is built in
 * start(), so a test can write its data folder first and can restart on another one. The journal
 * and the echo setting are process-wide, which is why start() clears the one and TearDown restores
 * the other.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "localization/localization_hooks.h"
#include "localization/lumo_localization.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/sound_bank.h"
#include "platform/core/journal.h"
#include "platform/core/log.h"
#include "platform/core/prefs_store.h"
#include "platform/engine.h"
#include "platform/resources/resources.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/services/app_services.h"
#include "platform/services/audio.h"
#include "platform/templates/component_registry.h"
#include "platform/ui/register_ui.h"
#include "support/game_fixture.h"

namespace loctest {

// A bare engine over a data folder (the repository's, or one a test writes), with the
// localization and UI components registered; in-memory prefs.
class LocalizationFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::setLogEchoToStderr(false);
        // The registry is global and outlives a test, so both registrations run on it again for
        // each test and must accept that.
        auto& registry = platform::ComponentRegistry::global();
        platform::registerEngineComponents(registry);
        VantorEngine::Localization::registerLocalizationComponents(registry);
    }
    void TearDown() override {
        // Destroyed while the echo is still off, so messages from the shutdown stay quiet.
        engine_.reset();
        platform::setLogEchoToStderr(true);
    }
    void start(const std::filesystem::path& dataDir = testing_support::dataDir()) {
        // The old engine goes before the new one is built; the assignment alone would let both
        // exist for a moment. Clearing the journal in between drops whatever the old one logged
        // while closing.
        engine_.reset();
        platform::journal().clear();
        engine_ = std::make_unique<platform::Engine>(
            std::make_unique<platform::PrefsStore>(""),
            std::make_unique<platform::AppServices>(platform::AppServices::Config{}),
            std::make_unique<platform::Audio>(std::unique_ptr<platform::AudioDevice>(),
                                              std::unique_ptr<platform::SoundBank>()),
            std::make_unique<platform::Resources>(dataDir), 7);
    }
    void frames(int count) {
        // Sixty frames make one second: frames(50) is about 0.83 s.
        for (int i = 0; i < count; ++i) engine_->tick(1.0 / 60.0);
    }
    // The scene owns the node, so the returned pointer is valid until the node is destroyed.
    platform::Node* spawn(const std::string& name) {
        return engine_->scene().root().addChild(std::make_unique<platform::Node>(name));
    }
    // The log lines recorded since the last call.
    static std::vector<std::string> logged() {
        std::vector<std::string> lines;
        // take() empties the journal, so entries of other kinds, such as sounds, are lost here as
        // well.
        for (const auto& e : platform::journal().take())
            if (e.value("kind", "") == "log") lines.push_back(e.value("message", ""));
        return lines;
    }
    static bool contains(const std::vector<std::string>& lines, const std::string& text) {
        for (const auto& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    std::unique_ptr<platform::Engine> engine_;
};

// A data folder written by a test, removed with it.
struct DataFolder {
    testing_support::TempDir dir;
    void write(const std::string& relative, const std::string& text) const {
        const auto path = dir.path / relative;
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream is flushed and closed at the end of the statement, so the file can
        // be read right after.
        std::ofstream(path) << text;
    }
};

}  // namespace loctest
