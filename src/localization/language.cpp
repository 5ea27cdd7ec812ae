/*
 * Translates between Language values and their names through one table, in which the enum's number
 * is the position.
 */
#include "localization/language.h"

#include <array>
#include <cctype>

namespace VantorEngine::Localization {
namespace {

// The order must match the enum, since both directions rely on the position. Too many names don't
// compile, but one too few does: the last entry is then empty and an empty name would parse as
// that language.
constexpr std::array<std::string_view, kLanguageCount> kNames = {
    "English",    "French",  "Spanish",    "Italian",    "German",  "Korean",    "Chinese",
    "Japanese",   "Russian", "Portuguese", "Polish",     "Bengali", "Bosnian",   "Catalan",
    "Czech",      "Welsh",   "Danish",     "Finnish",    "Hindi",   "Croatian",  "Hungarian",
    "Indonesian", "Dutch",   "Slovak",     "Albanian",   "Serbian", "Swedish",   "Swahili",
    "Tamil",      "Thai",    "Turkish",    "Vietnamese", "Arabic",  "ChineseTW",
};

// Compares byte by byte; the casts are needed because std::tolower is undefined for negative char
// values.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

std::string_view languageName(Language language) {
    const auto index = static_cast<int32_t>(language);
    // An enum variable can hold a number outside the list, so the range is checked before
    // indexing.
    if (index < 0 || index >= kLanguageCount) return {};
    return kNames[static_cast<size_t>(index)];
}

std::optional<Language> parseLanguage(std::string_view name, bool ignoreCase) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (ignoreCase ? sameIgnoringCase(kNames[i], name) : kNames[i] == name)
            return static_cast<Language>(i);
    }
    return std::nullopt;
}

}  // namespace VantorEngine::Localization
