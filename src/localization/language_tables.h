#pragma once

#include <memory>
#include <string>
#include <vector>

#include "localization/localized_language.h"

namespace platform {
class Resources;
}

namespace VantorEngine::Localization {

// Reads the packaged language tables. `cataloguePath` names a JSON list (for example
// "localization/languages") of {"language": "French", "pango": "fr", "file": "French.json"};
// each file, beside the list, holds {"language", "strings": {key: text}, "audio": {key: clip},
// "sprites": {key: sprite}}, read in authored order. A language whose entry or file is
// unusable is left out with a log line naming the file, so it simply has no tables.
std::vector<std::shared_ptr<LocalizedLanguage>> loadLanguageTables(
    platform::Resources& resources, const std::string& cataloguePath);

}  // namespace VantorEngine::Localization
