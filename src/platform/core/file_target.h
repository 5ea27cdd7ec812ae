#pragma once

#include <filesystem>
#include <string>

namespace platform {

// The file that path finally names once every symbolic link on the way is followed (relative
// links from the folder that holds them). A dangling link gives the missing file it points
// at; a loop of links gives path itself.
std::filesystem::path followSymlinks(const std::filesystem::path& path);

// Writes all of bytes to the open file, going on after a write cut short or interrupted; false
// when the file refuses them (errno says why).
bool writeAll(int fd, const std::string& bytes);

}  // namespace platform
