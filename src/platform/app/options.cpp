#include "platform/app/options.h"

#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

bool parseSize(const std::string& text, int& w, int& h) {
    char x = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &tail) != 3 || (x != 'x' && x != 'X'))
        return false;
    return w >= 64 && h >= 64 && w <= 16384 && h <= 16384;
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
           "        --help  --version\n";
}

std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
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
        } else if (a == "--help" || a == "-h") {
            o.showHelp = true;
        } else if (a == "--version") {
            o.showVersion = true;
        } else if (a == "--script") {
            auto v = next("a file");
            if (!v) return std::nullopt;
            o.script = *v;
        } else if (a == "--seed") {
            auto v = next("a number");
            if (!v) return std::nullopt;
            char* end = nullptr;
            unsigned long long n = std::strtoull(v->c_str(), &end, 10);
            if (v->empty() || *end || (*v)[0] == '-') {
                error = "--seed needs a whole number, not '" + *v + "'";
                return std::nullopt;
            }
            o.seed = n;
        } else if (a == "--prefs") {
            auto v = next("a file");
            if (!v) return std::nullopt;
            o.prefsFile = *v;
        } else if (a == "--data") {
            auto v = next("a folder");
            if (!v) return std::nullopt;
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
                error = "--now needs YYYY-MM-DDTHH:MM:SS, not '" + *v + "'";
                return std::nullopt;
            }
        } else {
            error = "unknown argument '" + a + "'";
            return std::nullopt;
        }
    }
    return o;
}

std::filesystem::path defaultPrefsFile() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::filesystem::path base;
    if (xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / ".local/share";
    else
        base = ".";
    return base / "kestrune" / "prefs.json";
}

}  // namespace platform
