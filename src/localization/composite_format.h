#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace VantorEngine::Localization {

// Fills the numbered placeholders of a translated text: "{0}" takes args[0], "{1,6}" pads
// args[1] to six characters on the left (",-6" on the right), a ":format" part is ignored for
// texts, and "{{" and "}}" stand for single braces. A placeholder that names a missing
// argument, or a brace that opens nothing, is kept as written and described in `problem`.
std::string compositeFormat(std::string_view format, const std::vector<std::string>& args,
                            std::string* problem = nullptr);

}  // namespace VantorEngine::Localization
