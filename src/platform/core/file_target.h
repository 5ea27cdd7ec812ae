#pragma once

#include <filesystem>

namespace platform {

// The file that path finally names once every symbolic link on the way is followed (relative
// links from the folder that holds them). A dangling link gives the missing file it points
// at; a loop of links gives path itself.
std::filesystem::path followSymlinks(const std::filesystem::path& path);

}  // namespace platform
