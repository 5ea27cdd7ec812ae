/*
 * Loads the language tables in two stages: the catalogue first, then the file each entry names. A
 * catalogue that can't be read or isn't a list gives an empty result, while a bad entry or file
 * costs just that language. The tables come back in catalogue order, each filled completely before
 * it is added. Ordered JSON is used throughout so that keys keep their order from the file.
 */
#include "localization/language_tables.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "localization/debug_log.h"
#include "platform/core/json_reader.h"
#include "platform/resources/resources.h"

namespace VantorEngine::Localization {
namespace {

using Ordered = nlohmann::ordered_json;

// Gives nothing both for a file without text and for invalid JSON; the failure has been logged by
// then, so callers needn't report it again.
std::optional<Ordered> readOrdered(platform::Resources& resources, const std::string& file) {
    std::optional<std::string> text = resources.text(file);
    if (!text) return std::nullopt;  // Resources has said why
    platform::BasicJsonReadResult<Ordered> read = platform::readOrderedJson(*text);
    if (!read.value) {
        Debug::LogError("language tables: " + file + " is not valid JSON: " + read.error);
        return std::nullopt;
    }
    return std::move(read.value);
}

// Appends {key: text} to the list (a JSON object holds each key once), skipping (and naming)
// values that are not texts.
template <class T>
void readSection(const Ordered& doc, const char* section, const std::string& file,
                 std::vector<KeyValue<T>>& list) {
    auto it = doc.find(section);
    // A section may be absent; that isn't an error and leaves the list as it is.
    if (it == doc.end()) return;
    if (!it->is_object()) {
        Debug::LogError("language tables: " + file + ": \"" + section + "\" is not an object");
        return;
    }
    for (auto& [key, value] : it->items()) {
        if (!value.is_string()) {
            Debug::LogError("language tables: " + file + ": " + section + "." + key +
                            " is not a text");
            // One bad value costs its own key; the rest of the section is still read.
            continue;
        }
        list.emplace_back(key, value.template get<std::string>());
    }
}

// A text member of an object, or "" when it is absent or not a text.
std::string textField(const Ordered& object, const char* key) {
    // Catalogue entries can be any JSON value, so the type is checked before find is used.
    if (!object.is_object()) return {};
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    // The slash is kept so a file name can be appended directly: "localization/languages" gives
    // "localization/", and a path without a slash gives "".
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

std::vector<std::shared_ptr<LocalizedLanguage>> loadLanguageTables(
    platform::Resources& resources, const std::string& cataloguePath) {
    std::vector<std::shared_ptr<LocalizedLanguage>> languages;
    const std::string catalogueFile = cataloguePath + ".json";
    std::optional<Ordered> catalogue = readOrdered(resources, catalogueFile);
    if (!catalogue) return languages;
    if (!catalogue->is_array()) {
        Debug::LogError("language tables: " + catalogueFile + " is not a list of languages");
        return languages;
    }
    const std::string folder = folderOf(cataloguePath);
    for (const Ordered& entry : *catalogue) {
        const std::string name = textField(entry, "language");
        // Matching is exact, so "french" is refused. A missing name arrives here as "" and is
        // refused too.
        const std::optional<Language> language = parseLanguage(name);
        const std::string fileName = textField(entry, "file");
        if (!language || fileName.empty()) {
            // With the replace handler, invalid UTF-8 in the entry is substituted; the default
            // handler would throw while the message is being built.
            std::string shown = entry.dump(-1, ' ', false, Ordered::error_handler_t::replace);
            if (shown.size() > 80) shown = shown.substr(0, 80) + "...";
            Debug::LogError("language tables: " + catalogueFile + ": entry " + shown +
                            " names no known language and file");
            continue;
        }
        const std::string file = folder + fileName;
        std::optional<Ordered> doc = readOrdered(resources, file);
        if (!doc || !doc->is_object()) {
            // Logged just for a document that was read but has the wrong shape, as readOrdered has
            // already reported the other case.
            if (doc) Debug::LogError("language tables: " + file + " is not an object");
            continue;
        }
        const std::string claimed = textField(*doc, "language");
        // A mismatch is no more than a warning: the table is still loaded, under the catalogue's
        // language.
        if (claimed != name)
            Debug::LogWarning("language tables: " + file + " says it is '" + claimed +
                              "'; the catalogue lists it as " + name);
        auto table = std::make_shared<LocalizedLanguage>();
        table->setLanguage(*language);
        const std::string tag = textField(entry, "pango");
        // An entry without a "pango" text falls back to "en".
        table->setTextLanguage(tag.empty() ? "en" : tag);
        // readSection appends through a reference, so the three calls fill the lists that the
        // table's getters return.
        readSection(*doc, "strings", file, table->LocalizedStrings());
        readSection(*doc, "audio", file, table->LocalizedAudio());
        readSection(*doc, "sprites", file, table->LocalizedSprites());
        // Duplicates aren't checked: a language listed twice yields two tables, in catalogue
        // order.
        languages.push_back(std::move(table));
    }
    return languages;
}

}  // namespace VantorEngine::Localization
