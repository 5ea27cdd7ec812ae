#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "platform/app/engine_factory.h"
#include "platform/app/frame_policy.h"
#include "platform/app/runners.h"
#include "platform/core/journal.h"
#include "platform/core/log.h"
#include "platform/engine.h"
#include "platform/gfx/app_icon.h"
#include "platform/gfx/text_painter.h"
#include "platform/render/stage.h"
#include "platform/sdl/window_session.h"
#include "platform/services/app_services.h"
#include "platform/time/clock.h"

namespace platform {
namespace {

// The window shows the game's own icon, the one the desktop entry names.
void setWindowIcon(SDL_Window* window) {
    Raster icon = paintAppIcon(64);
    if (icon.empty()) return;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        icon.pixels.data(), icon.width, icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        logWarning(std::string("cannot set the window icon: ") + SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window, s);
    SDL_FreeSurface(s);
}

// The desktop loop: sleeps until something happens when nothing moves, else runs at the
// target frame rate, as the shared frame policy says.
class WindowLoop {
  public:
    WindowLoop(const Options& o, SDL_Window* w, SDL_Renderer* r) : session_(o, w, r) {}

    int run() {
        Engine& e = Engine::get();
        const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
        Uint64 last = SDL_GetPerformanceCounter();
        bool dirty = true;  // the first frame is drawn whatever moves
        while (!e.app().quitRequested()) {
            SDL_Event ev;
            bool have;
            const FramePolicy::Rest rest = FramePolicy::afterFrame(e, dirty);
            if (rest.sleep) {
                have = rest.forSec < 0 ? SDL_WaitEvent(&ev) == 1
                                       : SDL_WaitEventTimeout(
                                             &ev, static_cast<int>(rest.forSec * 1000.0) + 1) == 1;
                const Uint64 woke = SDL_GetPerformanceCounter();
                FramePolicy::wake(e, (woke - last) / freq);
                last = woke;
            } else {
                have = SDL_PollEvent(&ev) == 1;
            }
            bool leaving = false;
            while (have) {
                if (session_.handle(ev)) leaving = true;
                dirty = true;
                have = SDL_PollEvent(&ev) == 1;
            }
            if (leaving || e.app().quitRequested()) break;

            const Uint64 now = SDL_GetPerformanceCounter();
            session_.step(FramePolicy::busyStep((now - last) / freq));
            last = now;
            dirty = false;
            // Cap at the target frame rate.
            const double frameSec = 1.0 / std::max(1, e.app().targetFrameRate());
            const double spent = (SDL_GetPerformanceCounter() - now) / freq;
            if (spent < frameSec && e.busy())
                SDL_Delay(static_cast<Uint32>((frameSec - spent) * 1000.0));
        }
        session_.leave();
        return 0;
    }

  private:
    WindowSession session_;
};

}  // namespace

int runWindow(const Options& options, const GameHooks& hooks) {
    startTextFonts();
    // The software renderer starts fast and small; the game's 2D needs no GPU.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // SDL opens an X input method while it starts, and Xlib's local one parses the locale's
    // whole compose table a character at a time: 10-13 ms of the first frame. The game takes
    // no typed text, so it gets an empty table; the player's own setting (and what the
    // programs we open inherit) is put back right after.
    const bool ownComposeFile = std::getenv("XCOMPOSEFILE") == nullptr;
    if (ownComposeFile) setenv("XCOMPOSEFILE", "/dev/null", 0);
    const int initStatus = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (ownComposeFile) unsetenv("XCOMPOSEFILE");
    if (initStatus != 0) {
        std::cerr << "kestrune: cannot open a window: " << SDL_GetError() << "\n";
        return 1;
    }
    // Without a display SDL falls back to drivers that draw nowhere; a game nobody can see
    // would only hold the prefs. Asking for one of them by name stays possible.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(requested && driver == requested)) {
        std::cerr << "kestrune: no display to open a window on (DISPLAY and WAYLAND_DISPLAY "
                     "are not set or cannot be reached); use --headless to run without one\n";
        SDL_Quit();
        return 1;
    }
    int w = options.windowW, h = options.windowH;
    if (w == 0) {
        // Fit the portrait screen into the display, leaving room for panels.
        SDL_Rect usable{0, 0, 1280, 800};
        SDL_GetDisplayUsableBounds(0, &usable);
        float scale = std::min({1.f, usable.w * 0.95f / options.screenSize.x,
                                usable.h * 0.92f / options.screenSize.y});
        w = static_cast<int>(options.screenSize.x * scale);
        h = static_cast<int>(options.screenSize.y * scale);
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                   (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SDL_Window* window =
        SDL_CreateWindow("Kestrune", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window) {
        std::cerr << "kestrune: cannot open a window: " << SDL_GetError() << "\n";
        SDL_Quit();
        return 1;
    }
    setWindowIcon(window);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::cerr << "kestrune: cannot create a renderer: " << SDL_GetError() << "\n";
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    int status = 0;
    {
        Uint32 windowMs = SDL_GetTicks();
        auto engine = createEngine(options);
        journal().setKeeping(false);  // no driver reads it in a window
        Uint32 engineMs = SDL_GetTicks();
        if (hooks.boot) hooks.boot();
        applyScreenMapping(options.screenSize);
        logInfo("start-up: window " + std::to_string(windowMs) + " ms, engine +" +
                std::to_string(engineMs - windowMs) + " ms, scene +" +
                std::to_string(SDL_GetTicks() - engineMs) + " ms");
        WindowLoop loop(options, window, renderer);
        status = loop.run();
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}

}  // namespace platform
