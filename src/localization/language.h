#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace VantorEngine::Localization {

// The languages the game can be played in. The values are stored nowhere as numbers (the
// preferences keep names), but the order is the order of the language tables.
enum class Language : int32_t {
    English = 0,
    French = 1,
    Spanish = 2,
    Italian = 3,
    German = 4,
    Korean = 5,
    Chinese = 6,
    Japanese = 7,
    Russian = 8,
    Portuguese = 9,
    Polish = 10,
    Bengali = 11,
    Bosnian = 12,
    Catalan = 13,
    Czech = 14,
    Welsh = 15,
    Danish = 16,
    Finnish = 17,
    Hindi = 18,
    Croatian = 19,
    Hungarian = 20,
    Indonesian = 21,
    Dutch = 22,
    Slovak = 23,
    Albanian = 24,
    Serbian = 25,
    Swedish = 26,
    Swahili = 27,
    Tamil = 28,
    Thai = 29,
    Turkish = 30,
    Vietnamese = 31,
    Arabic = 32,
    ChineseTW = 33,
};

inline constexpr int kLanguageCount = 34;

// The value's name ("English", "ChineseTW"); "" for a value outside the enumeration.
std::string_view languageName(Language language);

// The language with this name. Names are matched exactly unless `ignoreCase`; numbers and
// blanks are not names.
std::optional<Language> parseLanguage(std::string_view name, bool ignoreCase = false);

}  // namespace VantorEngine::Localization
