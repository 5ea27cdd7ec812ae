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

ImportReport importPlayerDataText(const std::string& text, platform::PrefsStore& prefs) {
    const nlohmann::json in = nlohmann::json::parse(text, nullptr, false);
    nlohmann::json merged = prefs.toJson();
    const ImportReport report = in.is_discarded() ? ImportReport{0, 0, 0, 0, 0, false,
                                                                 {"the file is not JSON"}, true}
                                                  : importPlayerData(in, merged);
    if (!report.rejected)
        for (const auto& [key, value] : merged.items()) {
            if (value.is_string()) {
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
    const std::optional<std::string> text =
        platform::readWholeFile(file, kLargestImportBytes, why);
    if (!text) return std::nullopt;
    return importPlayerDataText(*text, prefs);
}

}  // namespace Norvane::Kestrune
