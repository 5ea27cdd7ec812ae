#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Norvane::Kestrune {

// The licence a Debian package's machine-readable copyright file gives the files matching
// `filesPattern` (a word of a stanza's "Files:" field, "*" for the package as a whole): the
// first line of that stanza's "License:" field, for example "OFL-1.1" or "zlib/libpng".
// Nothing when the text is not in the machine-readable format or has no such stanza. Reads any
// bytes safely; the answer is printable ASCII of at most kMaxLicenceChars.
std::optional<std::string> packageLicence(std::string_view copyright,
                                          std::string_view filesPattern = "*");

inline constexpr size_t kMaxLicenceChars = 80;

}  // namespace Norvane::Kestrune
