/*
 * Moves the player's data between the prefs store and JSON files on disk. An export builds
 * indented JSON from the prefs and hands it to a writer for new files; an import parses text,
 * merges it into a copy of the prefs and writes back just the keys that changed. Importing from a
 * file is a thin reading step in front of the text import, so both routes share one merge and one
 * report.
 */
#include "records/player_data_file.h"

#include "platform/core/log.h"
#include "platform/core/new_file.h"
#include "platform/core/prefs_store.h"

namespace Norvane::Kestrune {

bool exportPlayerDataTo(const std::filesystem::path& file, const platform::PrefsStore& prefs,
                        std::string& why) {
    const std::string text = exportPlayerData(prefs.toJson()).dump(1) + "\n";
    if (!platform::writeNewFile(file, text, why)) return false;
    platform::logInfo("Player data exported to " + file.string() + " (" +
                      std::to_string(text.size()) + " bytes)");
    return true;
}

std::filesystem::path newExportFile(const std::filesystem::path& folder, const std::string& date) {
    std::error_code ec;
    for (int n = 1;; ++n) {
        const std::filesystem::path file =
            folder / ("kestrune-data-" + date + (n > 1 ? "-" + std::to_string(n) : "") + ".json");
        // symlink_status looks at the link itself, so a dangling link also counts as taken. A
        // status that cannot be read does not count as existing, which ends the loop.
        if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return file;
    }
}

std::optional<std::filesystem::path> latestExportIn(const std::filesystem::path& folder) {
    std::error_code ec;
    std::optional<std::filesystem::path> best;
    std::filesystem::file_time_type bestTime{};
    // With ec, a folder that is missing or cannot be opened gives an empty iteration, and so no
    // result.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("kestrune-data-", 0) != 0 || entry.path().extension() != ".json") continue;
        if (!entry.is_regular_file(ec)) continue;
        const auto time = entry.last_write_time(ec);
        if (!best || time > bestTime) {
            best = entry.path();
            bestTime = time;
        }
    }
    return best;
}

ImportReport importPlayerDataText(const std::string& text, platform::PrefsStore& prefs) {
    const nlohmann::json in = nlohmann::json::parse(text, nullptr, false);
    nlohmann::json merged = prefs.toJson();
    const ImportReport report =
        in.is_discarded() ? ImportReport{0, 0, 0, 0, 0, false, {"the file is not JSON"}, true}
                          : importPlayerData(in, merged);
    if (!report.rejected)
        for (const auto& [key, value] : merged.items()) {
            if (value.is_string()) {
                // The odd default stands in for a missing key, so an empty string for a key the
                // prefs lack still differs and is written.
                if (prefs.getString(key, "\x01") != value.get<std::string>())
                    prefs.setString(key, value.get<std::string>());
            } else if (value.is_number_integer()) {
                if (!prefs.hasKey(key) || prefs.getInt(key) != value.get<int>())
                    prefs.setInt(key, value.get<int>());
            }
        }
    platform::logInfo("Player data: " + report.summary());
    return report;
}

std::optional<ImportReport> importPlayerDataFrom(const std::filesystem::path& file,
                                                 platform::PrefsStore& prefs, std::string& why) {
    const std::optional<std::string> text = platform::readWholeFile(file, kLargestImportBytes, why);
    // Nothing is returned for a failed read alone; text that is not JSON still yields a report.
    if (!text) return std::nullopt;
    return importPlayerDataText(*text, prefs);
}

}  // namespace Norvane::Kestrune
