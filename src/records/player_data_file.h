#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "records/data_transfer.h"

namespace platform {
class PrefsStore;
}

namespace Norvane::Kestrune {

// The player's data to and from a file, on the prefs store itself.

// The largest file an import reads: far above 500 games with their replays.
inline constexpr size_t kLargestImportBytes = 16u << 20;

// Writes the export to a new file (never over an existing one); false with the reason.
bool exportPlayerDataTo(const std::filesystem::path& file, const platform::PrefsStore& prefs,
                        std::string& why);

// Reads a file and merges it into the prefs; nothing, with the reason, when the file cannot
// be read or is not JSON at all. The report says what was taken and what refused.
std::optional<ImportReport> importPlayerDataFrom(const std::filesystem::path& file,
                                                 platform::PrefsStore& prefs, std::string& why);

// A new file name in `folder` for an export made at `date` ("YYYY-MM-DD"): the first of
// kestrune-data-DATE.json, kestrune-data-DATE-2.json, ... that does not exist.
std::filesystem::path newExportFile(const std::filesystem::path& folder, const std::string& date);
// The most recently changed kestrune-data-*.json in `folder`, if any.
std::optional<std::filesystem::path> latestExportIn(const std::filesystem::path& folder);

// Merges an export's text into the prefs (the browser's upload arrives as text).
ImportReport importPlayerDataText(const std::string& text, platform::PrefsStore& prefs);

}  // namespace Norvane::Kestrune
