#pragma once

#include <SDL.h>

#include <string>

namespace platform {

// The game's name for a key ("escape", "up", "1", "enter", "tab", "backtab", "t"...), or empty for
// keys the game does not use. Shift+Tab is "backtab"; the phone's back button is "escape".
std::string keyName(SDL_Keycode key, Uint16 mods);
bool isArrowKey(const std::string& name);

}  // namespace platform
