/*
 * Turns game controller events into key presses, so that the rest of the input path sees only
 * keys. Device events keep a table of open controllers by joystick instance id, and stick events
 * use that table to remember each pad's last direction. Rumble goes to the pads in the same table.
 */
#include "platform/sdl/game_pads.h"

#include <string>

#include "platform/core/log.h"
#include "platform/input/keys.h"

namespace platform {
namespace {

// Past this the stick counts as pushed; it must come back under the lower mark before the same
// push counts again, so a stick held near the edge does not chatter.
constexpr int kStickPushed = 20000;
constexpr int kStickReleased = 12000;

// Returns nullptr for a button that has no key, and the caller then presses nothing.
const char* buttonKey(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return "up";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return "down";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return "left";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return "right";
        case SDL_CONTROLLER_BUTTON_A:
            return "enter";
        case SDL_CONTROLLER_BUTTON_B:
            return "escape";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return "backtab";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return "tab";
        case SDL_CONTROLLER_BUTTON_BACK:
            return "u";
        default:
            return nullptr;
    }
}

// The stick's new direction on one axis from its value and its last direction.
int stickDirection(int value, int last) {
    if (value > kStickPushed) return 1;
    if (value < -kStickPushed) return -1;
    if (value > -kStickReleased && value < kStickReleased) return 0;
    // Between the two marks the last direction holds: from rest, the values 21000, 15000, 11000
    // give 1, 1, 0, while 15000 from rest stays 0.
    return last;
}

}  // namespace

// Must run while SDL's controller subsystem is still up, since the handles belong to it.
GamePads::~GamePads() {
    for (auto& [_, pad] : pads_) SDL_GameControllerClose(pad.controller);
}

void GamePads::handle(const SDL_Event& ev, Keys& keys) {
    switch (ev.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // For an added device SDL puts a device index in which; the removal and axis events
            // carry the instance id, so the table is keyed by that.
            SDL_GameController* c = SDL_GameControllerOpen(ev.cdevice.which);
            if (!c) {
                logWarning(std::string("a game controller could not be opened: ") + SDL_GetError());
                break;
            }
            const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
            if (pads_.count(id)) {
                // The pad is already in the table; this close balances the extra open and leaves
                // the first one valid.
                SDL_GameControllerClose(c);
                break;
            }
            pads_[id] = Pad{c};
            // SDL may know no name and return null, which must not reach std::string.
            const char* name = SDL_GameControllerName(c);
            logInfo(std::string("game controller: ") + (name ? name : "unnamed"));
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = pads_.find(ev.cdevice.which);
            if (it == pads_.end()) break;
            SDL_GameControllerClose(it->second.controller);
            pads_.erase(it);
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
            if (const char* key = buttonKey(ev.cbutton.button)) keys.press(key);
            break;
        case SDL_CONTROLLERAXISMOTION: {
            auto it = pads_.find(ev.caxis.which);
            if (it == pads_.end()) break;
            Pad& pad = it->second;
            if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                const int d = stickDirection(ev.caxis.value, pad.stickX);
                // Presses only when the direction changes to a push, so a held stick gives one
                // press, and a flick straight from left to right still gives "right".
                if (d != pad.stickX && d != 0) keys.press(d > 0 ? "right" : "left");
                pad.stickX = d;
            } else if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                const int d = stickDirection(ev.caxis.value, pad.stickY);
                // SDL's vertical axis grows downwards, so a positive value means down.
                if (d != pad.stickY && d != 0) keys.press(d > 0 ? "down" : "up");
                pad.stickY = d;
            }
            break;
        }
        default:
            break;
    }
}

// Asks the pads open now, so the answer can change as controllers come and go.
bool GamePads::canRumble() const {
    for (const auto& [_, pad] : pads_)
        if (SDL_GameControllerHasRumble(pad.controller)) return true;
    return false;
}

void GamePads::rumble(int ms) {
    // Pads without rumble just return an error, which is ignored. The two strengths drive the low
    // and high frequency motors, and ms must not be negative, as the cast would turn -1 into
    // 4294967295.
    for (auto& [_, pad] : pads_)
        SDL_GameControllerRumble(pad.controller, 0x6000, 0xA000, static_cast<Uint32>(ms));
}

}  // namespace platform
