/*
 * Runs the whole game headless for a test and drives it with text commands. Booting builds the
 * engine, the game, a frame capture and a driver in that order, and each command line then goes
 * through the driver, whose output comes back as text or JSON. The commands dereference the
 * driver, so they need a booted game; with autoBoot_ off, the test must boot it itself.
 */
#include "support/game_fixture.h"

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

#include "platform/app/engine_factory.h"
#include "platform/core/log.h"
#include "platform/core/prefs_store.h"
#include "platform/engine.h"
#include "platform/headless/driver.h"
#include "platform/render/frame_capture.h"
#include "platform/render/stage.h"
#include "shell/game_boot.h"

namespace testing_support {

std::filesystem::path dataDir() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("KESTRUNE_TEST_DATA"); env && *env) return env;
    return KESTRUNE_DATA_DIR;
}

nlohmann::json readDataJson(const std::string& relative) {
    std::ifstream in(dataDir() / relative);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Exceptions are off: a missing file reads as empty text and, like malformed JSON, gives a
    // discarded value.
    return nlohmann::json::parse(text, nullptr, false);
}

TempDir::TempDir() {
    std::random_device rd;
    path = std::filesystem::temp_directory_path() /
           ("kestrune-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path);
}

TempDir::~TempDir() {
    // With an error code, a failed removal does not throw out of the destructor, which would end
    // the process.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

void GameFixture::SetUp() {
    temp_ = std::make_unique<TempDir>();
    platform::setLogEchoToStderr(false);
    if (autoBoot_) boot();
}

void GameFixture::TearDown() {
    // The engine goes before the directory that holds its files.
    shutdown();
    temp_.reset();
    platform::setLogEchoToStderr(true);
}

void GameFixture::boot(platform::Options options) {
    shutdown();
    SDL_Init(0);
    options.headless = true;
    // Only blanks are filled in, so a caller's own choices stay, whereas headless is forced.
    if (options.prefsFile.empty()) options.prefsFile = prefsFile();
    if (options.dataDir.empty()) options.dataDir = dataDir();
    if (!options.seed) options.seed = 12345;
    if (options.language.empty()) options.language = "English";
    engine_ = platform::createEngine(options);
    Norvane::Kestrune::bootGame();
    platform::applyScreenMapping(options.screenSize);
    capture_ = std::make_unique<platform::FrameCapture>(options.screenSize);
    driver_ = std::make_unique<platform::Driver>(options.screenSize, *capture_);
    driver_->setStateProvider(Norvane::Kestrune::describeGameState);
    Norvane::Kestrune::extendDriver(*driver_);
    // Every sleep of the loop is checked: nothing on screen may change while it sleeps.
    driver_->setCheckSleeps(true);
    driver_->advanceFrames(1);
}

void GameFixture::expectRestfulSleeps(const std::string& line) {
    for (const std::string& fault : driver_->takeSleepFaults())
        ADD_FAILURE() << "after '" << line << "': " << fault;
}

void GameFixture::bootFresh(platform::Options options) {
    shutdown();
    // Removed only after shutdown, so nothing the old engine writes while closing survives into
    // the new game.
    std::filesystem::remove(prefsFile());
    boot(std::move(options));
}

void GameFixture::shutdown() {
    // Reverse of creation: the driver was given a reference to the capture.
    driver_.reset();
    capture_.reset();
    engine_.reset();
}

std::string GameFixture::run(const std::string& line) {
    std::ostringstream out;
    // The result is dropped, so a refused command does not fail the test here, as it does in ok().
    driver_->runLine(line, out);
    expectRestfulSleeps(line);
    std::string s = out.str();
    while (!s.empty() && s.back() == '\n') s.pop_back();
    return s;
}

void GameFixture::skipIntroductions() {
    for (const char* key :
         {"Classic_playedBefore", "Timer_playedBefore", "Bomb_playedbefore", "Hexa_playedBefore"})
        platform::Engine::get().prefs().setInt(key, 1);
}

void GameFixture::ok(const std::string& line) {
    std::ostringstream out;
    bool good = driver_->runLine(line, out);
    expectRestfulSleeps(line);
    // A fatal failure leaves only this function; the calling test carries on.
    ASSERT_TRUE(good) << line << " -> " << out.str();
}

nlohmann::json GameFixture::state() {
    return query("state");
}

nlohmann::json GameFixture::query(const std::string& line) {
    std::string s = run(line);
    auto j = nlohmann::json::parse(s, nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << line << " printed: " << s;
    return j;
}

}  // namespace testing_support
