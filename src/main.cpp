#include <iostream>
#include <optional>

#include "platform/app/options.h"
#include "platform/app/runners.h"
#include "platform/core/leak_suppressions.h"
#include "platform/core/prefs_lock.h"
#include "shell/deal_start.h"
#include "shell/game_boot.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = platform::parseOptions(argc, argv, error);
    if (!options) {
        std::cerr << "kestrune: " << error << "\n" << platform::usageText();
        return 2;
    }
    if (options->showHelp) {
        std::cout << platform::usageText();
        return 0;
    }
    if (options->showVersion) {
        std::cout << "kestrune " << KESTRUNE_VERSION << "\n";
        return 0;
    }
    std::string dealError;
    if (!options->deal.empty() && !Norvane::Kestrune::startWithDeal(options->deal, dealError)) {
#ifdef __EMSCRIPTEN__
        // A bad code in a shared link still opens the game, at its menu.
        std::cerr << "kestrune: ?deal= " << dealError << "\n";
#else
        std::cerr << "kestrune: --deal '" << options->deal << "': " << dealError << "\n";
        return 2;
#endif
    }
    platform::GameHooks hooks;
    hooks.boot = Norvane::Kestrune::bootGame;
    hooks.state = Norvane::Kestrune::describeGameState;
    hooks.extendDriver = Norvane::Kestrune::extendDriver;
#ifdef __EMSCRIPTEN__
    // A browser tab keeps its prefs in the browser's own storage, one tab per origin's store.
    return platform::runWeb(*options, hooks);
#else
    // One running game per prefs file: a second one would overwrite the first one's scores.
    std::optional<platform::PrefsLock> lock;
    if (const auto prefsFile = platform::prefsFileFor(*options); !prefsFile.empty()) {
        lock.emplace(prefsFile);
        if (lock->outcome() == platform::PrefsLock::Outcome::HeldByAnother) {
            std::cerr << "kestrune: the game is already running on the prefs file " << prefsFile
                      << "; close it first, or give this run its own --prefs FILE\n";
            return 1;
        }
    }
    if (!options->exportFile.empty() || !options->importFile.empty())
        return Norvane::Kestrune::transferPlayerData(*options);
    return options->headless ? platform::runHeadless(*options, hooks)
                             : platform::runWindow(*options, hooks);
#endif
}
