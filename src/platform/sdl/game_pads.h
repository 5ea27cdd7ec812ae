#pragma once

#include <SDL.h>

#include <map>

namespace platform {

class Keys;

// Game controllers through SDL's controller mapping, turned into the keys the game knows: the
// D-pad and the left stick are the arrows, the shoulders pick the previous and next piece, A is
// Enter and B the back key. Rumble goes to every open pad that has it.
class GamePads {
  public:
    GamePads() = default;
    ~GamePads();
    GamePads(const GamePads&) = delete;
    GamePads& operator=(const GamePads&) = delete;

    // Opens the pads already plugged in (SDL reports those as added too once its controller
    // part is up).
    void handle(const SDL_Event& ev, Keys& keys);
    bool canRumble() const;
    void rumble(int ms);

  private:
    struct Pad {
        SDL_GameController* controller = nullptr;
        // The stick's last direction per axis (-1, 0, 1), so a push counts once.
        int stickX = 0;
        int stickY = 0;
    };
    std::map<SDL_JoystickID, Pad> pads_;
};

}  // namespace platform
