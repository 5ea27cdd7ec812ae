#pragma once

#include <filesystem>
#include <string>

namespace platform {

// The user's pictures folder as the desktop names it: XDG_PICTURES_DIR from
// $XDG_CONFIG_HOME/user-dirs.dirs (default ~/.config), with $HOME expanded; ~/Pictures when the
// file does not name one. `home` and `configHome` default to the environment's; without an
// absolute HOME there is none (empty), and a relative XDG_CONFIG_HOME is ignored.
std::filesystem::path userPicturesDir();
std::filesystem::path userPicturesDir(const std::string& home, const std::string& configHome);

// Reads XDG_PICTURES_DIR out of the text of a user-dirs.dirs file; "" when it is not there.
// Only the documented forms are accepted: "$HOME/Some/Path" or "/absolute/path".
std::string picturesDirFromUserDirs(const std::string& fileText, const std::string& home);

}  // namespace platform
