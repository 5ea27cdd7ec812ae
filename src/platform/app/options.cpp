/*
 * Turns the command line into an Options value and finds where the player's prefs live.
 * parseOptions walks the arguments once, left to right, and stops at the first wrong one with a
 * sentence in error, so the caller gets a complete Options or none. The script and data paths are
 * checked during that walk by helpers that answer with a reason, empty when there is none.
 * prefsFileFor comes afterwards, since it needs the finished Options.
 */
#include "platform/app/options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace platform {
namespace {

bool parseSize(const std::string& text, int& w, int& h) {
    char x = 0;
    char tail = 0;
    // The tail field catches text after the height: "720x1280" fills three fields and passes,
    // while "720x1280p" fills four and "720x" two, so both are refused. w and h may have been
    // written even when the answer is false.
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &tail) != 3 || (x != 'x' && x != 'X'))
        return false;
    // Both limits are inclusive and hold for each side: 64x16384 passes, 63x720 does not.
    return w >= 64 && h >= 64 && w <= 16384 && h <= 16384;
}

bool allDigits(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// Why path cannot be read as a file, or "" when it can be.
std::string unreadableFileReason(const std::string& path) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    // A missing path can set ec as well, so the type is looked at first to give the plain reason
    // instead of the system's message.
    if (status.type() == std::filesystem::file_type::not_found) return "there is no such file";
    if (ec) return ec.message();
    if (status.type() == std::filesystem::file_type::directory) return "it is a folder";
    return {};
}

// Why dir cannot be the game's data folder, or "" when it can.
std::string unusableDataDirReason(const std::filesystem::path& dir) {
    std::error_code ec;
    const auto status = std::filesystem::status(dir, ec);
    if (status.type() == std::filesystem::file_type::not_found) return "there is no such folder";
    if (ec) return ec.message();
    if (status.type() != std::filesystem::file_type::directory) return "it is not a folder";
    // The starting scene is what every run loads first; without it there is no game to show.
    if (!std::filesystem::is_regular_file(dir / "Scenes" / "Main.json", ec))
        return "it holds no game data (no Scenes/Main.json)";
    return {};
}

}  // namespace

std::string usageText() {
    return "usage:\n"
           "  kestrune [--window WxH] [--fullscreen]      play in a window (the default)\n"
           "  kestrune --headless [--script FILE]          run without a window, reading driver "
           "commands\n"
           "                                               from FILE or standard input\n"
           "common: --seed N  --prefs FILE  --data DIR  --size WxH (logical screen, default "
           "720x1280)\n"
           "        --lang NAME (device language, English name)  --now YYYY-MM-DDTHH:MM:SS\n"
           "        --deal CODE (start that deal)  --help  --version\n"
           "  kestrune --export FILE | --import FILE     write the player's data to a new FILE, "
           "or\n"
           "                                               merge it from FILE, and quit\n";
}

std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the following argument as the value and moves i onto it, so the loop does not read
        // it as an option. It is taken whatever it looks like: in "--prefs --headless" the file is
        // named "--headless". With nothing left it fills error, and the caller only has to return.
        auto next = [&](const char* what) -> std::optional<std::string> {
            if (i + 1 >= argc) {
                error = a + " needs " + what;
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--deal") {
            auto v = next("a deal code");
            if (!v) return std::nullopt;
            o.deal = *v;
        } else if (a == "--export" || a == "--import") {
            auto v = next("a file");
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = a + " needs a file name, not an empty text";
                return std::nullopt;
            }
            (a == "--export" ? o.exportFile : o.importFile) = *v;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a wrong argument later in the line still ends in an
            // error.
            o.showHelp = true;
        } else if (a == "--version") {
            o.showVersion = true;
        } else if (a == "--script") {
            auto v = next("a file");
            if (!v) return std::nullopt;
            if (const std::string why = unreadableFileReason(*v); !why.empty()) {
                error = "--script '" + *v + "' cannot be read: " + why;
                return std::nullopt;
            }
            o.script = *v;
        } else if (a == "--seed") {
            auto v = next("a number");
            if (!v) return std::nullopt;
            // strtoull sets errno on overflow but does not clear it on success, so an ERANGE left
            // by an earlier call would refuse a good number.
            errno = 0;
            const unsigned long long n = std::strtoull(v->c_str(), nullptr, 10);
            // strtoull alone would turn "-1" into 18446744073709551615 and read "12ab" as 12; the
            // digit check refuses both, and an empty text too. 18446744073709551616 is all digits
            // and is caught by ERANGE.
            if (!allDigits(*v) || errno == ERANGE) {
                error =
                    "--seed needs a whole number from 0 to 18446744073709551615, not '" + *v + "'";
                return std::nullopt;
            }
            o.seed = n;
        } else if (a == "--prefs") {
            auto v = next("a file");
            if (!v) return std::nullopt;
            // prefsFileFor reads an empty prefsFile as "not given", so an empty name let through
            // here would silently select the default file.
            if (v->empty()) {
                error = "--prefs needs a file name, not an empty text";
                return std::nullopt;
            }
            o.prefsFile = *v;
        } else if (a == "--data") {
            auto v = next("a folder");
            if (!v) return std::nullopt;
            if (const std::string why = unusableDataDirReason(*v); !why.empty()) {
                error = "--data '" + *v + "' cannot be the game's data folder: " + why;
                return std::nullopt;
            }
            o.dataDir = *v;
        } else if (a == "--size" || a == "--window") {
            auto v = next("WxH");
            if (!v) return std::nullopt;
            int w = 0, h = 0;
            if (!parseSize(*v, w, h)) {
                error = a + " needs a size like 720x1280, not '" + *v + "'";
                return std::nullopt;
            }
            if (a == "--size")
                o.screenSize = {static_cast<float>(w), static_cast<float>(h)};
            else {
                o.windowW = w;
                o.windowH = h;
            }
        } else if (a == "--lang") {
            auto v = next("a language name");
            if (!v) return std::nullopt;
            o.language = *v;
        } else if (a == "--now") {
            auto v = next("YYYY-MM-DDTHH:MM:SS");
            if (!v) return std::nullopt;
            o.now = LocalDateTime::parse(*v);
            if (!o.now) {
                error = "--now needs a real date and time as YYYY-MM-DDTHH:MM:SS, not '" + *v + "'";
                return std::nullopt;
            }
        } else {
            error = "unknown argument '" + a + "'";
            return std::nullopt;
        }
    }
    return o;
}

// With XDG_DATA_HOME=/data the answer is /data/kestrune/prefs.json; without it, HOME=/home/me
// gives /home/me/.local/share/kestrune/prefs.json. With neither usable the path is empty.
std::filesystem::path defaultPrefsFile() {
    // Base directories must be absolute; a relative one is ignored as if unset.
    auto absoluteFrom = [](const char* name) -> std::filesystem::path {
        const char* value = std::getenv(name);
        if (value == nullptr || *value != '/') return {};
        return value;
    };
    std::filesystem::path base = absoluteFrom("XDG_DATA_HOME");
    if (base.empty()) {
        const std::filesystem::path home = absoluteFrom("HOME");
        if (home.empty()) return {};
        base = home / ".local" / "share";
    }
    return base / "kestrune" / "prefs.json";
}

// A path from --prefs is used as given, relative or not. The result is empty when no base
// directory is usable, and usageRecordFileFor then answers with an empty path too.
std::filesystem::path prefsFileFor(const Options& options) {
    return options.prefsFile.empty() ? defaultPrefsFile() : options.prefsFile;
}

}  // namespace platform
