#pragma once

#include <functional>
#include <optional>
#include <string>

namespace platform {

// Reads the text on the clipboard, where the backend can: the desktop window sets it to SDL's;
// elsewhere it stays empty, and whoever offers a paste hides it.
std::function<std::optional<std::string>()>& clipboardReader();

}  // namespace platform
