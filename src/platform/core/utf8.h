#pragma once

#include <string_view>

namespace platform {

// Whether bytes are well-formed UTF-8 (no overlong forms, no surrogates, nothing past
// U+10FFFF): exactly the texts a JSON file can hold as they are.
bool isValidUtf8(std::string_view bytes);

}  // namespace platform
