// Fuzz target for the game's data files: the input replaces one file of a copy of the data
// folder (templates, board data, language tables, settings, sprite and sound recipes) and the
// game then starts on that folder as it would at a real start: the starting scene, a game of
// the classic mode with a move and the back key, then one of Hexa on its own board, the
// sprites drawn and the sounds made.
//
// Input: the data file's path below data/ on the first line, its new content after it. A first
// line that names no data file picks one by its hash, so every input tests some file.

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/audio/sound_bank.h"
#include "platform/core/journal.h"
#include "platform/core/leak_suppressions.h"
#include "platform/core/log.h"
#include "platform/core/prefs_store.h"
#include "platform/engine.h"
#include "platform/headless/driver.h"
#include "platform/render/frame_capture.h"
#include "platform/render/stage.h"
#include "platform/resources/resources.h"
#include "platform/services/app_services.h"
#include "platform/services/audio.h"
#include "shell/game_boot.h"

namespace fs = std::filesystem;

namespace {

struct DataCopy {
    fs::path dir;
    std::vector<std::string> files;                // paths below dir, sorted
    std::map<std::string, std::string> originals;  // their contents
};

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A private copy of the data folder, made once per fuzzing process.
DataCopy& dataCopy() {
    static DataCopy copy = [] {
        DataCopy c;
        const char* source = std::getenv("KESTRUNE_TEST_DATA");
        const fs::path from = source && *source ? fs::path(source) : fs::path(KESTRUNE_DATA_DIR);
        c.dir = fs::temp_directory_path() / ("kestrune-data-fuzz-" + std::to_string(::getpid()));
        fs::remove_all(c.dir);
        fs::copy(from, c.dir, fs::copy_options::recursive);
        for (const auto& entry : fs::recursive_directory_iterator(c.dir)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
            const std::string relative = fs::relative(entry.path(), c.dir).generic_string();
            c.files.push_back(relative);
            c.originals[relative] = readFile(entry.path());
        }
        std::sort(c.files.begin(), c.files.end());
        return c;
    }();
    return copy;
}

// Starts the game on the data copy and plays a little of it.
void runGame(const DataCopy& copy, const std::string& file) {
    auto bank = std::make_unique<platform::SoundBank>(8000);
    bank->load(copy.dir / "sounds.json");
    if (file == "sounds.json") {
        for (const std::string& name : bank->clipNames()) bank->clip(name);
        std::vector<int16_t> samples(2 * 4000);
        bank->makeMusic()->render(samples.data(), 4000);
    }
    platform::AppServices::Config config;
    config.language = "English";
    auto engine = std::make_unique<platform::Engine>(
        std::make_unique<platform::PrefsStore>(""), std::make_unique<platform::AppServices>(config),
        std::make_unique<platform::Audio>(std::unique_ptr<platform::AudioDevice>(),
                                          std::move(bank)),
        std::make_unique<platform::Resources>(copy.dir), 7);
    Norvane::Kestrune::bootGame();
    const platform::Vec2 screen{720, 1280};
    platform::applyScreenMapping(screen);
    platform::FrameCapture capture(screen);
    platform::Driver driver(screen, capture);
    driver.setStateProvider(Norvane::Kestrune::describeGameState);
    Norvane::Kestrune::extendDriver(driver);
    driver.advanceFrames(1);
    std::ostringstream out;
    for (const char* line :
         {"frames 20", "state", "click OnPlayClassicButtonPressed", "wait 0.6", "drag 0 5 5",
          "wait 1", "state", "catalogue", "doc", "key escape", "frames 5", "texts", "wait 0.6",
          // Then Hexa, on its own board with its own pieces, through its introduction.
          "click OnOkButtonPressed", "wait 1", "click OnPlayHexaButtonPressed", "wait 0.6",
          "click OnHexaModeIntroScreen", "wait 0.6", "drag 0 4 4", "wait 1", "state", "catalogue"})
        driver.runLine(line, out);
    if (file == "sprites.json" || file.rfind("UIScreens/", 0) == 0) capture.render();
    driver.leave();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::setLogEchoToStderr(false);
    SDL_Init(0);
    dataCopy();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DataCopy& copy = dataCopy();
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t newline = input.find('\n');
    std::string file = input.substr(0, newline);
    const std::string content = newline == std::string::npos ? "" : input.substr(newline + 1);
    // Only the copy's own files are ever written.
    if (!copy.originals.count(file))
        file = copy.files[std::hash<std::string>()(file) % copy.files.size()];
    writeFile(copy.dir / file, content);
    runGame(copy, file);
    writeFile(copy.dir / file, copy.originals[file]);
    platform::journal().clear();
    return 0;
}
