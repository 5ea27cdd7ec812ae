#include <iostream>
#include <optional>

#include "platform/app/options.h"
#include "platform/app/runners.h"
#include "platform/core/leak_suppressions.h"
#include "platform/core/prefs_lock.h"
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
    return options->headless ? platform::runHeadless(*options, hooks)
                             : platform::runWindow(*options, hooks);
#endif
}
