/*
 * Assembles the engine from the parsed options: prefs are loaded first, then the app services,
 * resources and audio are built, and ownership of them all moves into the engine. Options left
 * unset fall back here to a default prefs file, a default data folder and a clock seed.
 */
#include "platform/app/engine_factory.h"

#include "platform/audio/audio_device.h"
#include "platform/audio/sound_bank.h"
#include "platform/core/journal.h"
#include "platform/core/log.h"
#include "platform/core/prefs_store.h"
#include "platform/core/random.h"
#include "platform/engine.h"
#include "platform/resources/resources.h"
#include "platform/services/app_services.h"
#include "platform/services/audio.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/web_app_services.h"
#endif

namespace platform {

std::unique_ptr<Engine> createEngine(const Options& options) {
    // A run's journal starts with the run (what loading the prefs reported included).
    journal().clear();
    const std::filesystem::path prefsFile = prefsFileFor(options);
    if (prefsFile.empty()) {
        logWarning(
            "No place for the prefs: neither XDG_DATA_HOME nor HOME is an absolute path; best "
            "scores and settings are kept for this run only (use --prefs FILE to keep them)");
    }
    // An empty path is passed on as well, so the run still gets a store.
    auto prefs = std::make_unique<PrefsStore>(prefsFile);
    prefs->load();

    AppServices::Config config;
    config.headless = options.headless;
    config.language = options.language;
    config.now = options.now;
    config.screenSize = options.screenSize;
    config.seed = options.seed;
#ifdef __EMSCRIPTEN__
    // Held through the base type, so the code below is the same for both builds.
    std::unique_ptr<AppServices> app = std::make_unique<WebAppServices>(config);
#else
    auto app = std::make_unique<AppServices>(config);
#endif

    // The sounds and the resources must come from the same folder, so it is settled once here.
    auto dataDir = options.dataDir.empty() ? defaultDataDir() : options.dataDir;
    logInfo("data: " + dataDir.string());
    auto resources = std::make_unique<Resources>(dataDir);

    auto bank = std::make_unique<SoundBank>();
    bank->load(dataDir / "sounds.json");
    const bool wantReal = !options.headless;
    // Audio receives a function that opens the device, not the device itself. The flag is captured
    // by value, so the function does not depend on options outliving this call.
    auto audio =
        std::make_unique<Audio>([wantReal] { return openAudioDevice(wantReal); }, std::move(bank));

    // Tests whether a seed was given, not its value, so --seed 0 is honoured and repeats a run;
    // the clock is used only when none was given.
    uint64_t seed = options.seed ? *options.seed : Random::seedFromClock();
    return std::make_unique<Engine>(std::move(prefs), std::move(app), std::move(audio),
                                    std::move(resources), seed);
}

}  // namespace platform
