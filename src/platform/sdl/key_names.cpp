/*
 * Folds SDL key codes into the short names the game compares, so several physical keys can share
 * one, and tells which names are arrows, the ones WindowSession::handle lets repeat while held.
 */
#include "platform/sdl/key_names.h"

namespace platform {

std::string keyName(SDL_Keycode key, Uint16 mods) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return "escape";
        case SDLK_UP:
            return "up";
        case SDLK_DOWN:
            return "down";
        case SDLK_LEFT:
            return "left";
        case SDLK_RIGHT:
            return "right";
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return "enter";
        case SDLK_SPACE:
            return "space";
        case SDLK_TAB:
            // Shift matters for Tab alone; the other keys give the same name whatever modifiers
            // are held.
            return (mods & KMOD_SHIFT) ? "backtab" : "tab";
        case SDLK_1:
        case SDLK_KP_1:
            return "1";
        case SDLK_2:
        case SDLK_KP_2:
            return "2";
        case SDLK_3:
        case SDLK_KP_3:
            return "3";
        case SDLK_t:
            return "t";
        case SDLK_u:
            return "u";
        case SDLK_c:
            return "c";
        default:
            // WindowSession::handle tests for this empty name and presses nothing under it.
            return "";
    }
}

bool isArrowKey(const std::string& name) {
    return name == "up" || name == "down" || name == "left" || name == "right";
}

}  // namespace platform
