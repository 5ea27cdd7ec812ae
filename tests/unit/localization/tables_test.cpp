// Checks of the shipped text tables in data/localization/: the language catalogue and one
// table per language, with English as the reference every other table must match key for key.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;
using nlohmann::json;

// An unset or empty KESTRUNE_TEST_DATA falls back to the KESTRUNE_DATA_DIR macro, so exporting it
// as an empty string is the same as leaving it out.
fs::path localizationDir() {
    const char* fromEnv = std::getenv("KESTRUNE_TEST_DATA");
    const fs::path root =
        (fromEnv != nullptr && *fromEnv != '\0') ? fs::path(fromEnv) : fs::path(KESTRUNE_DATA_DIR);
    return root / "localization";
}

// Reads and parses one file; reports the reason and yields nothing when it cannot. The parser
// rejects ill-formed UTF-8, so a file that parses is valid UTF-8 JSON.
std::optional<json> loadJson(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ADD_FAILURE() << path << ": cannot be opened";
        return std::nullopt;
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        // The parser throws on malformed text. Catching it here ties the message to the path and
        // lets the loops in the callers reach the remaining files.
        return json::parse(text);
    } catch (const json::exception& error) {
        ADD_FAILURE() << path << ": " << error.what();
        return std::nullopt;
    }
}

// Each entry holds its own copy of the strings object, so it stays valid after the parsed document
// it came from is gone.
struct Table {
    std::string language;
    json strings;  // key -> text
};

// The "strings" object of every language the catalogue lists, in catalogue order.
std::vector<Table> loadTables() {
    std::vector<Table> tables;
    const auto catalogue = loadJson(localizationDir() / "languages.json");
    // An unusable catalogue yields an empty list, which makes findTable return null for English
    // and stops the tests that assert on it.
    if (!catalogue || !catalogue->is_array()) {
        ADD_FAILURE() << "languages.json must be an array";
        return tables;
    }
    for (const json& entry : *catalogue) {
        const std::string language = entry.value("language", "");
        const auto doc = loadJson(localizationDir() / entry.value("file", ""));
        // A table that cannot be read is already reported by loadJson. It is left out of the
        // result, so the list can be shorter than the catalogue.
        if (!doc) continue;
        if (!doc->contains("strings") || !(*doc)["strings"].is_object()) {
            ADD_FAILURE() << language << ": no \"strings\" object";
            continue;
        }
        tables.push_back({language, (*doc)["strings"]});
    }
    return tables;
}

// The pointer leads into the caller's vector: keep that vector alive and unchanged while using it,
// and never pass a temporary. Null means the language was not loaded, so callers assert on it
// before dereferencing.
const json* findTable(const std::vector<Table>& tables, const std::string& language) {
    for (const Table& table : tables) {
        if (table.language == language) return &table.strings;
    }
    return nullptr;
}

const std::regex& placeholder() {
    // Being static, the pattern is compiled once and outlives the regex iterators, which keep a
    // pointer to it.
    static const std::regex pattern(R"(\{[0-9]+\})");
    return pattern;
}

// The numbered placeholders of a text, "{0}" and so on, sorted, repeats kept.
std::multiset<std::string> placeholders(const std::string& text) {
    // A multiset ignores position but not count. "{1} of {0}" equals "{0} / {1}", so a translation
    // may reorder its slots, while "{0} {0}" differs from "{0}".
    std::multiset<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder());
         it != std::sregex_iterator(); ++it) {
        found.insert(it->str());
    }
    return found;
}

// Used for failure messages only: {"{0}", "{1}"} reads "{0}{1}", and an empty set reads "none"
// instead of leaving a gap in the sentence.
std::string joined(const std::multiset<std::string>& items) {
    std::string out;
    for (const std::string& item : items) out += item;
    return out.empty() ? "none" : out;
}

TEST(LocalizationTablesCatalogue, ListsTheLanguagesInEnumerationOrderWithTheirCodes) {
    struct Expected {
        const char* language;
        const char* code;
    };
    // Index = value of the Language enumeration.
    const std::vector<Expected> expected = {
        {"English", "en"},   {"French", "fr"},       {"Spanish", "es"}, {"Italian", "it"},
        {"German", "de"},    {"Korean", "ko"},       {"Chinese", "zh"}, {"Japanese", "ja"},
        {"Russian", "ru"},   {"Portuguese", "pt"},   {"Polish", "pl"},  {"Bengali", "bn"},
        {"Bosnian", "bs"},   {"Catalan", "ca"},      {"Czech", "cs"},   {"Welsh", "cy"},
        {"Danish", "da"},    {"Finnish", "fi"},      {"Hindi", "hi"},   {"Croatian", "hr"},
        {"Hungarian", "hu"}, {"Indonesian", "in"},   {"Dutch", "nl"},   {"Slovak", "sk"},
        {"Albanian", "sq"},  {"Serbian", "sr"},      {"Swedish", "sv"}, {"Swahili", "sw"},
        {"Tamil", "ta"},     {"Thai", "th"},         {"Turkish", "tr"}, {"Vietnamese", "vi"},
        {"Arabic", "ar"},    {"ChineseTW", "zh-tw"},
    };

    const auto catalogue = loadJson(localizationDir() / "languages.json");
    ASSERT_TRUE(catalogue.has_value());
    ASSERT_TRUE(catalogue->is_array());
    // The sizes must agree before the loop, which indexes the catalogue by position in the
    // expected list. An added or dropped language stops the test here.
    ASSERT_EQ(catalogue->size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const json& entry = (*catalogue)[i];
        const std::string language = expected[i].language;
        // The trace lasts for one pass of the loop and is added to each failure within it, for
        // example "entry 1 (French)".
        SCOPED_TRACE("entry " + std::to_string(i) + " (" + language + ")");
        EXPECT_EQ(entry.value("language", ""), language);
        EXPECT_EQ(entry.value("code", ""), expected[i].code);
        EXPECT_EQ(entry.value("file", ""), language + ".json");
        // The native name and the Pango tag are only required to be present and non-empty; their
        // values are not compared with anything.
        EXPECT_NE(entry.value("native", ""), "");
        EXPECT_NE(entry.value("pango", ""), "");
    }
}

TEST(LocalizationTablesFiles, EveryFileParsesAndEveryLanguageFileNamesItsLanguage) {
    const auto catalogue = loadJson(localizationDir() / "languages.json");
    ASSERT_TRUE(catalogue.has_value());
    // Turns the catalogue round, from file name to language, so that the directory scan below can
    // look up each file it meets.
    std::map<std::string, std::string> languageOfFile;
    for (const json& entry : *catalogue) {
        languageOfFile[entry.value("file", "")] = entry.value("language", "");
    }

    // First direction: what the catalogue lists must exist on disk. The scan below goes the other
    // way, so a table nobody listed is found as well.
    for (const auto& [file, language] : languageOfFile) {
        if (!fs::exists(localizationDir() / file)) {
            ADD_FAILURE() << language << ": " << file << " is missing";
        }
    }

    for (const fs::directory_entry& item : fs::directory_iterator(localizationDir())) {
        if (item.path().extension() != ".json") continue;
        const std::string file = item.path().filename().string();
        const auto doc = loadJson(item.path());
        // The catalogue is skipped only after loadJson has parsed it, so it counts as one of the
        // files that must parse. It has no language of its own to compare.
        if (!doc || file == "languages.json") continue;
        const auto known = languageOfFile.find(file);
        if (known == languageOfFile.end()) {
            ADD_FAILURE() << file << " is not in languages.json";
            continue;
        }
        const std::string& language = known->second;
        EXPECT_EQ(doc->value("language", ""), language) << file;
        // A missing section becomes an empty object, so the lookups below yield "" and fail as
        // ordinary expectations instead of throwing.
        const json audio = doc->value("audio", json::object());
        const json sprites = doc->value("sprites", json::object());
        EXPECT_NE(audio.value("Hello", ""), "") << language << ": audio key Hello";
        EXPECT_NE(sprites.value("LocalizedSprite", ""), "")
            << language << ": sprite key LocalizedSprite";
    }
}

// Every text key the game names: the "key" fields of its screens and prefabs in data/, and the
// key-shaped string literals of its code, less the click handlers that share the key's shape.
// Keys built at run time (achievements, praise steps) are checked against their own lists.
std::set<std::string> keysTheGameLooksUp() {
    std::set<std::string> keys;
    std::set<std::string> handlers;
    const fs::path data = localizationDir().parent_path();
    // Held in a std::function captured by reference so that the lambda can call itself. It visits
    // all nested objects and arrays; strings and numbers end the descent.
    std::function<void(const json&)> collect = [&](const json& node) {
        if (node.is_object()) {
            for (const auto& [field, value] : node.items()) {
                if (value.is_string() && field == "key") keys.insert(value.get<std::string>());
                if (value.is_string() && field == "onClick") {
                    handlers.insert(value.get<std::string>());
                }
                collect(value);
            }
        } else if (node.is_array()) {
            for (const json& item : node) collect(item);
        }
    };
    // This pass must finish before the source scan, which needs the full set of handlers to filter
    // its matches. A name found in a "key" field is kept even if it is also a handler.
    for (const auto& item : fs::recursive_directory_iterator(data)) {
        if (item.path().extension() != ".json") continue;
        if (item.path().parent_path().filename() == "localization") continue;
        // The localization prefab lists the table's keys, not the ones looked up.
        if (item.path().filename() == "LumoLocalizationPrefab.json") continue;
        if (const auto doc = loadJson(item.path())) collect(*doc);
    }
    // Matches a whole quoted literal, with the name without its quotes in group 1: "TxtBestNum" is
    // taken, "TxtBest Num" is not, because of the space. The custom raw-string delimiter is needed
    // since the pattern itself contains a parenthesis followed by a quote.
    const std::regex literal(
        R"re("((?:Txt|Btn|Tips|Mode0|Notice|ShareMsg|AppName)[A-Za-z0-9_]*)")re");
    // The sources are expected in src beside the data directory. If that folder cannot be opened,
    // the iterator throws and the test fails.
    for (const auto& item : fs::recursive_directory_iterator(data.parent_path() / "src")) {
        const auto extension = item.path().extension();
        if (extension != ".cpp" && extension != ".h") continue;
        std::ifstream in(item.path(), std::ios::binary);
        const std::string code((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        // The search runs over raw text, so a quoted key inside a source comment counts as looked
        // up too.
        for (std::sregex_iterator it(code.begin(), code.end(), literal), end; it != end; ++it) {
            const std::string key = (*it)[1].str();
            if (!handlers.count(key)) keys.insert(key);
        }
    }
    return keys;
}

TEST(LocalizationTablesStrings, EnglishHasEveryKeyTheGameLooksUp) {
    const std::set<std::string> gameKeys = keysTheGameLooksUp();
    // The search itself: a key named only in a screen's data and one named only in code.
    ASSERT_TRUE(gameKeys.count("ModePlus")) << "no key found in the screens' data";
    // Without these two probes, a search that found nothing would leave the loop below with
    // nothing to check, and the test would pass.
    ASSERT_TRUE(gameKeys.count("TxtTimeModeIntro1")) << "no key found in the code";
    const std::vector<Table> tables = loadTables();
    const json* english = findTable(tables, "English");
    ASSERT_NE(english, nullptr);
    for (const std::string& key : gameKeys) {
        EXPECT_TRUE(english->contains(key)) << "English: key " << key << " is missing";
    }
}

TEST(LocalizationTablesStrings, EveryLanguageHasExactlyTheEnglishKeysWithText) {
    const std::vector<Table> tables = loadTables();
    const json* english = findTable(tables, "English");
    ASSERT_NE(english, nullptr);
    // English is compared with itself as well, which is how its own empty or non-string texts are
    // caught.
    for (const Table& table : tables) {
        for (const auto& [key, reference] : english->items()) {
            const auto text = table.strings.find(key);
            if (text == table.strings.end()) {
                ADD_FAILURE() << table.language << ": key " << key << " is missing";
            } else if (!text->is_string() || text->get<std::string>().empty()) {
                ADD_FAILURE() << table.language << ": key " << key << " has no text";
            }
        }
        // The pass above finds missing keys and this one finds surplus ones; together they make
        // the key sets equal.
        for (const auto& [key, text] : table.strings.items()) {
            if (!english->contains(key)) {
                ADD_FAILURE() << table.language << ": key " << key << " is not in English";
            }
        }
    }
}

TEST(LocalizationTablesStrings, TextsKeepTheEnglishPlaceholders) {
    // Texts the game formats with arguments: the English reference must offer their slots.
    const std::map<std::string, std::multiset<std::string>> formatted = {
        {"TxtBestNum", {"{0}"}},
        {"TxtAchCount", {"{0}", "{1}"}},
        {"TxtVersion", {"{0}"}},
    };
    const std::vector<Table> tables = loadTables();
    const json* english = findTable(tables, "English");
    ASSERT_NE(english, nullptr);
    // The comparison below is only relative to English, so a slot dropped from every table at once
    // would go unnoticed. This fixed list catches that; a missing key reads as "" and fails for
    // having no slots.
    for (const auto& [key, slots] : formatted) {
        EXPECT_EQ(placeholders(english->value(key, "")), slots) << "English: key " << key;
    }

    for (const Table& table : tables) {
        for (const auto& [key, text] : table.strings.items()) {
            // Both conditions guard the lines below: get throws on a value that is not a string,
            // and indexing a const object with an absent key is undefined. The key test reports
            // these cases.
            if (!text.is_string() || !english->contains(key)) continue;
            const std::string value = text.get<std::string>();
            const auto expected = placeholders((*english)[key].get<std::string>());
            const auto actual = placeholders(value);
            EXPECT_EQ(actual, expected) << table.language << ": key " << key << " has "
                                        << joined(actual) << ", English has " << joined(expected);
            // A brace that is not part of a placeholder breaks the formatting of the text.
            const std::string rest = std::regex_replace(value, placeholder(), "");
            // With the valid placeholders removed, any brace left over is stray: "{0}/{1" leaves
            // "/{1", and "{score}" is caught because it is not a number.
            EXPECT_EQ(rest.find_first_of("{}"), std::string::npos)
                << table.language << ": key " << key << " has a stray brace: " << value;
        }
    }
}

TEST(LocalizationTablesStrings, TextsHaveNoEdgeSpacesOrDirectionMarks) {
    // Text shaping finds the direction itself; embedded marks and overrides only fight it.
    const std::vector<std::string> directionMarks = {
        "\u200E", "\u200F", "\u202A", "\u202B", "\u202C", "\u202D",
        "\u202E", "\u2066", "\u2067", "\u2068", "\u2069",
    };
    // The temporary vector lives until the loop ends, so the references into it stay valid.
    for (const Table& table : loadTables()) {
        for (const auto& [key, text] : table.strings.items()) {
            if (!text.is_string()) continue;
            const std::string value = text.get<std::string>();
            // Calling front or back on an empty string is undefined, hence the guard. Only the
            // plain space character is tested, not tabs or no-break spaces.
            if (!value.empty()) {
                EXPECT_FALSE(value.front() == ' ' || value.back() == ' ')
                    << table.language << ": key " << key << " starts or ends with a space";
            }
            // Each mark is searched for as a whole byte sequence anywhere in the text, not just at
            // its ends.
            const bool marked = std::any_of(
                directionMarks.begin(), directionMarks.end(),
                [&](const std::string& mark) { return value.find(mark) != std::string::npos; });
            EXPECT_FALSE(marked) << table.language << ": key " << key
                                 << " carries a direction control character";
        }
    }
}

}  // namespace
