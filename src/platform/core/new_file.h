#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Writes `text` to a file that must not exist yet: created exclusively and never through a
// symbolic link, so a link planted at the path cannot redirect the write. False, with the
// reason in `why`, when the file exists or cannot be written (a partial file is removed).
bool writeNewFile(const std::filesystem::path& path, std::string_view text, std::string& why);

// The whole of a regular file of at most maxBytes; nothing, with the reason in `why`, for a
// missing, unreadable, non-regular or larger file.
std::optional<std::string> readWholeFile(const std::filesystem::path& path, size_t maxBytes,
                                         std::string& why);

}  // namespace platform
