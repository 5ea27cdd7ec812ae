#pragma once

#include <string>
#include <vector>

namespace platform {
class Text;
}

namespace Norvane::Kestrune {

// Texts of the current language by key ("" for a missing key), and the same with its "{0}",
// "{1}", ... placeholders filled from `values`.
std::string localizedText(const std::string& key);
std::string localizedFormat(const std::string& key, const std::vector<std::string>& values);

// Shows the key's text, filled from `values`, in `text`; when the text's node carries a
// localized string it keeps the values, so the text follows a later change of language.
void showLocalized(platform::Text& text, const std::string& key, std::vector<std::string> values);

}  // namespace Norvane::Kestrune
