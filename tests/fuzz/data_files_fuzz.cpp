// Fuzz target for the game's data files: the input replaces one file of a copy of the data
// folder (templates, board data, language tables, settings, sprite and sound recipes). One
// input in kWholeGameEvery (by its hash) then starts the game on that folder as it would at a
// real start: the starting scene, a game of the classic mode with a move and the back key, the
// sprites drawn and the sounds made. The others go to the file's own reader in a game booted
// once (a template is built with every component reading its fields, a language table is read
// with the others, any other file is parsed by the game's reader), which is what lets a run
// reach thousands of inputs instead of a few hundred.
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

#include "localization/language_tables.h"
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
#include "platform/scene/node.h"
#include "platform/services/app_services.h"
#include "platform/services/audio.h"
#include "platform/templates/template_loader.h"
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
          "wait 1", "state", "catalogue", "doc", "key escape", "frames 5", "texts"})
        driver.runLine(line, out);
    if (file == "sprites.json" || file.rfind("UIScreens/", 0) == 0) capture.render();
    driver.leave();
}

constexpr size_t kWholeGameEvery = 64;

bool isTemplate(const std::string& file) {
    for (const char* folder : {"UIScreens/", "Prefabs/", "Overlays/", "Scenes/", "Effects/",
                               "Particles/", "LanguagePicker/"})
        if (file.rfind(folder, 0) == 0) return true;
    return file == "LumoLocalizationPrefab.json";
}

// The game booted once on the data copy, for the inputs that go to one reader.
struct BootedGame {
    std::unique_ptr<platform::Engine> engine;
};

BootedGame& bootedGame(const DataCopy& copy) {
    // Never destroyed: at exit the scene's own tables may be gone before it.
    static BootedGame& game = *new BootedGame;
    if (!game.engine) {
        platform::AppServices::Config config;
        config.language = "English";
        game.engine = std::make_unique<platform::Engine>(
            std::make_unique<platform::PrefsStore>(""),
            std::make_unique<platform::AppServices>(config),
            std::make_unique<platform::Audio>(std::unique_ptr<platform::AudioDevice>(),
                                              std::make_unique<platform::SoundBank>(8000)),
            std::make_unique<platform::Resources>(copy.dir), 7);
        Norvane::Kestrune::bootGame();
        game.engine->tick(1.f / 60.f);
    }
    return game;
}

// The changed file through the reader that takes it, in the booted game.
void readOne(const DataCopy& copy, const std::string& file) {
    BootedGame& game = bootedGame(copy);
    platform::Resources& resources = game.engine->resources();
    const std::string path = file.substr(0, file.size() - 5);  // without ".json"
    resources.forget(path);
    if (isTemplate(file)) {
        std::unique_ptr<platform::Node> built =
            platform::TemplateLoader(resources).instantiate(path);
    } else if (file.rfind("localization/", 0) == 0 && file != "localization/languages.json") {
        // A catalogue of the one language, so that its table alone is read.
        const std::string name = file.substr(std::string("localization/").size());
        nlohmann::json one = nlohmann::json::array();
        if (const nlohmann::json* all = resources.json("localization/languages");
            all && all->is_array())
            for (const nlohmann::json& entry : *all)
                if (entry.is_object() && entry.value("file", "") == name) one.push_back(entry);
        writeFile(copy.dir / "localization/fuzz-one.json", one.dump());
        resources.forget("localization/fuzz-one");
        VantorEngine::Localization::loadLanguageTables(resources, "localization/fuzz-one");
    } else if (file == "localization/languages.json") {
        VantorEngine::Localization::loadLanguageTables(resources, "localization/languages");
    } else {
        resources.json(path);
    }
    // The next input finds the file as shipped.
    resources.forget(path);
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
    if (std::hash<std::string>()(input) % kWholeGameEvery == 0) {
        // One engine at a time: the booted one goes while the whole game runs.
        bootedGame(copy).engine.reset();
        runGame(copy, file);
    } else {
        readOne(copy, file);
    }
    writeFile(copy.dir / file, copy.originals[file]);
    platform::journal().clear();
    return 0;
}
