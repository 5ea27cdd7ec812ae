#pragma once

#include <string>
#include <vector>

namespace Norvane::Kestrune {

// Texts of the current language by key ("" for a missing key), and the same with its "{0}",
// "{1}", ... placeholders filled from `values`.
std::string localizedText(const std::string& key);
std::string localizedFormat(const std::string& key, const std::vector<std::string>& values);

}  // namespace Norvane::Kestrune
