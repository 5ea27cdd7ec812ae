#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/math.h"
#include "platform/services/app_services.h"

namespace platform {

// The command line of one run.
struct Options {
    bool headless = false;
    std::string script;  // headless: driver commands from this file ("" = standard input)
    std::optional<uint64_t> seed;
    std::filesystem::path prefsFile;  // "" = the default location (never "" when given)
    std::filesystem::path dataDir;    // "" = the default location; else holds game data
    Vec2 screenSize{720, 1280};
    int windowW = 0, windowH = 0;  // 0 = fit the screen size to the display
    bool fullscreen = false;
    std::string language;
    std::optional<LocalDateTime> now;
    bool showHelp = false;
    bool showVersion = false;
};

// Parses argv; on a bad argument returns nullopt and sets `error`.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);
std::string usageText();
// $XDG_DATA_HOME/kestrune/prefs.json, else $HOME/.local/share/kestrune/prefs.json, taking
// only absolute paths from either; empty when neither is usable.
std::filesystem::path defaultPrefsFile();
// The prefs file of this run: --prefs, else the default one (empty: no usable place).
std::filesystem::path prefsFileFor(const Options& options);

}  // namespace platform
