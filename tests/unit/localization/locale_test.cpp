/*
 * Compares the built-in list of languages with a table written out by hand, so a changed name,
 * code or position shows up as a failure. The first test goes from enum value to name, code and
 * Locale object and back; the second covers which spellings of a name are accepted.
 */
#include "localization/locale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "localization/language.h"

namespace {

using namespace VantorEngine::Localization;

TEST(LocaleCatalogue, EveryLanguageHasItsCodeAtItsPlace) {
    struct Row {
        Language language;
        const char* name;
        const char* code;
        int position;  // 1-based place in AllLocales
    };
    // Positions 1 to 32 follow the alphabetical order of the codes, with ar and zh-tw after them
    // at 33 and 34. Indonesian has the code in, not id.
    const std::vector<Row> rows = {
        {Language::English, "English", "en", 8},
        {Language::French, "French", "fr", 11},
        {Language::Spanish, "Spanish", "es", 9},
        {Language::Italian, "Italian", "it", 16},
        {Language::German, "German", "de", 7},
        {Language::Korean, "Korean", "ko", 18},
        {Language::Chinese, "Chinese", "zh", 32},
        {Language::Japanese, "Japanese", "ja", 17},
        {Language::Russian, "Russian", "ru", 22},
        {Language::Portuguese, "Portuguese", "pt", 21},
        {Language::Polish, "Polish", "pl", 20},
        {Language::Bengali, "Bengali", "bn", 1},
        {Language::Bosnian, "Bosnian", "bs", 2},
        {Language::Catalan, "Catalan", "ca", 3},
        {Language::Czech, "Czech", "cs", 4},
        {Language::Welsh, "Welsh", "cy", 5},
        {Language::Danish, "Danish", "da", 6},
        {Language::Finnish, "Finnish", "fi", 10},
        {Language::Hindi, "Hindi", "hi", 12},
        {Language::Croatian, "Croatian", "hr", 13},
        {Language::Hungarian, "Hungarian", "hu", 14},
        {Language::Indonesian, "Indonesian", "in", 15},
        {Language::Dutch, "Dutch", "nl", 19},
        {Language::Slovak, "Slovak", "sk", 23},
        {Language::Albanian, "Albanian", "sq", 24},
        {Language::Serbian, "Serbian", "sr", 25},
        {Language::Swedish, "Swedish", "sv", 26},
        {Language::Swahili, "Swahili", "sw", 27},
        {Language::Tamil, "Tamil", "ta", 28},
        {Language::Thai, "Thai", "th", 29},
        {Language::Turkish, "Turkish", "tr", 30},
        {Language::Vietnamese, "Vietnamese", "vi", 31},
        {Language::Arabic, "Arabic", "ar", 33},
        {Language::ChineseTW, "ChineseTW", "zh-tw", 34},
    };
    // Has to hold before the loop indexes by position; it also fails when a language is added
    // without a row here.
    ASSERT_EQ(Locale::AllLocales().size(), rows.size());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(languageName(row.language), row.name);
        EXPECT_EQ(parseLanguage(row.name), row.language);
        EXPECT_EQ(LanguageExtensions::Code(row.language), row.code);
        // Positions count from 1, so English at 8 is element 7.
        const Locale* byPlace = Locale::AllLocales()[static_cast<size_t>(row.position - 1)];
        // Compares pointers: ToLocale must return the very object in the list, not an equal copy.
        EXPECT_EQ(byPlace, LanguageExtensions::ToLocale(row.language));
        EXPECT_EQ(byPlace->Name(), row.name);
        EXPECT_EQ(byPlace->Country(), "");
        // The country is empty, so the text ends in its separator, as in "English : en : ".
        EXPECT_EQ(byPlace->Informations(), std::string(row.name) + " : " + row.code + " : ");
    }
}

TEST(LocaleCatalogue, NamesMatchExactlyUnlessCaseIsIgnored) {
    struct Case {
        const char* name;
        bool ignoreCase;
        bool found;
    };
    // A trailing space is not trimmed, and "0" is not read as the number of an enum value, even
    // when case is ignored.
    const std::vector<Case> cases = {
        {"English", false, true},   {"english", false, false}, {"ENGLISH", false, false},
        {"English ", false, false}, {"", false, false},        {"chinesetw", true, true},
        {"jaPANese", true, true},   {"Klingon", true, false},  {"0", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parseLanguage(c.name, c.ignoreCase).has_value(), c.found);
        // WithName takes no case flag, so it is compared on the exact-match rows alone.
        if (!c.ignoreCase) {
            EXPECT_EQ(Locale::WithName(c.name) != nullptr, c.found);
        }
    }
}

}  // namespace
