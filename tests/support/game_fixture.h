#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/app/options.h"
#include "platform/engine.h"
#include "platform/headless/driver.h"
#include "platform/render/frame_capture.h"
#include "platform/scene/scene.h"

namespace testing_support {

// The data folder the tests read (the repository's data/).
std::filesystem::path dataDir();
// A data file parsed as JSON (discarded when it is missing or does not parse).
nlohmann::json readDataJson(const std::string& relative);
// A fresh, empty temporary folder, removed with the object.
struct TempDir {
    TempDir();
    ~TempDir();
    std::filesystem::path path;
};

// The whole game booted headless on a manual clock, driven with the driver's commands, as
// `kestrune --headless` would run it. Prefs live in a file in a temporary folder.
class GameFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Boots the game; called by SetUp unless a test wants other options first.
    void boot(platform::Options options = {});
    // Boots anew on no prefs at all, as a first start: nothing stored comes back.
    void bootFresh(platform::Options options = {});
    void shutdown();
    // Runs one driver line; returns what it printed (without the trailing newline).
    std::string run(const std::string& line);
    // Runs a line that must succeed.
    void ok(const std::string& line);
    // Marks every mode as played before, so that a mode button starts its game at once instead
    // of opening the mode's introduction.
    void skipIntroductions();
    nlohmann::json state();
    // Fails the test for every sleep of the loop during which the frame changed.
    void expectRestfulSleeps(const std::string& line);
    nlohmann::json query(const std::string& line);
    std::filesystem::path prefsFile() const { return temp_->path / "prefs.json"; }

    bool autoBoot_ = true;
    std::unique_ptr<TempDir> temp_;
    std::unique_ptr<platform::Engine> engine_;
    std::unique_ptr<platform::FrameCapture> capture_;
    std::unique_ptr<platform::Driver> driver_;
};

}  // namespace testing_support
