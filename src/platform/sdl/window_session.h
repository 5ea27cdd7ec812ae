#pragma once

#include <SDL.h>

#include "platform/app/options.h"
#include "platform/render/painter.h"
#include "platform/sdl/game_pads.h"

namespace platform {

// One game window's life between events and frames: turns SDL's events into the game's input,
// focus and pause, and draws each frame letterboxed into the window. The desktop loop and the
// browser's frame callback both drive the game through it.
class WindowSession {
  public:
    WindowSession(const Options& options, SDL_Window* window, SDL_Renderer* renderer);

    // Handles one event; true when the player asked to leave.
    bool handle(const SDL_Event& ev);
    // Advances the game by dt seconds and draws the frame.
    void step(double dtSec);
    // Before the first frame: one tick, then the first frame's textures painted for at most
    // `budgetMs` a call, nothing drawn. True once nothing is left to paint, so the next step
    // shows the frame at once.
    bool prepareFirstFrame(double dtSec, uint32_t budgetMs);
    // As a phone does when the player leaves: focus goes first, then the application quits,
    // so whatever the game saves on focus loss is stored.
    void leave();

    bool firstFrameShown() const { return firstFrameShown_; }
    // Whether step opens the sound device right after the first frame (it does unless told).
    // A browser shows a frame only once its callback returns: its runner opens it afterwards.
    void setOpensAudioAfterFirstFrame(bool opens) { opensAudio_ = opens; }
    // The game controllers plugged in, for their rumble.
    GamePads& pads() { return pads_; }

  private:
    Vec2 toLogical(float wx, float wy);
    void render();
    void loseFocus();
    void gainFocus();
    void pause();
    void resume();

    const Options& options_;
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    Painter painter_;
    GamePads pads_;
    bool hasFocus_ = true;
    bool paused_ = false;
    SDL_FingerID finger_ = -1;
    bool firstFrameShown_ = false;
    bool preparedTick_ = false;
    bool opensAudio_ = true;
};

}  // namespace platform
