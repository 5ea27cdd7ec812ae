#include "platform/services/xdg_dirs.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace platform {

std::string picturesDirFromUserDirs(const std::string& text, const std::string& home) {
    std::istringstream in(text);
    std::string line;
    std::string found;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The key includes the equals sign and opening quote, so a match puts `open` on the first
        // character of the value. A commented line fails the comparison because its first
        // non-blank character is '#'.
        const std::string key = "XDG_PICTURES_DIR=\"";
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
        size_t open = start + key.size();
        size_t close = line.find('"', open);
        if (close == std::string::npos) continue;
        std::string value = line.substr(open, close - open);
        if (value.rfind("$HOME", 0) == 0) {
            std::string rest = value.substr(5);
            // "$HOME" must be a whole path element: with home "/home/u", "$HOME/Pics" leaves
            // "/Pics" and gives "/home/u/Pics", while "$HOMEX/Pics" leaves "X/Pics" and is
            // skipped.
            if (!rest.empty() && rest[0] != '/') continue;
            value = home + rest;
        } else if (value.empty() || value[0] != '/') {
            continue;
        }
        // "$HOME/" alone means the home folder itself: the desktop has no pictures folder.
        found = value;
    }
    // Each accepted line overwrites `found`, so the last valid entry wins; a malformed later line
    // leaves the earlier result standing.
    return found;
}

std::filesystem::path userPicturesDir(const std::string& home, const std::string& configHome) {
    std::filesystem::path config = configHome.empty() ? std::filesystem::path(home) / ".config"
                                                      : std::filesystem::path(configHome);
    std::ifstream file(config / "user-dirs.dirs");
    if (file) {
        std::stringstream text;
        text << file.rdbuf();
        std::string dir = picturesDirFromUserDirs(text.str(), home);
        if (!dir.empty()) return dir;
    }
    return std::filesystem::path(home) / "Pictures";
}

std::filesystem::path userPicturesDir() {
    const char* home = std::getenv("HOME");
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // No home, no pictures folder: a shared folder such as /tmp is no place for them.
    if (!home || home[0] != '/') return {};
    // A relative config folder is ignored, as the XDG rules say.
    return userPicturesDir(home, config && config[0] == '/' ? config : "");
}

}  // namespace platform
