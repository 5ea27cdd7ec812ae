#include <SDL.h>

#include <algorithm>
#include <csignal>
#include <iostream>

#include "platform/app/engine_factory.h"
#include "platform/app/runners.h"
#include "platform/core/journal.h"
#include "platform/core/log.h"
#include "platform/core/prefs_store.h"
#include "platform/engine.h"
#include "platform/gfx/app_icon.h"
#include "platform/input/keys.h"
#include "platform/input/ui_dispatcher.h"
#include "platform/render/painter.h"
#include "platform/render/stage.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/services/app_services.h"
#include "platform/services/audio.h"
#include "platform/time/clock.h"
#include "platform/time/scheduler.h"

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

Vec2 windowToLogical(float x, float y, const SDL_Rect& view, Vec2 logical) {
    return {(x - view.x) * logical.x / std::max(1, view.w),
            (y - view.y) * logical.y / std::max(1, view.h)};
}

class WindowLoop {
  public:
    WindowLoop(const Options& o, SDL_Window* w, SDL_Renderer* r)
        : options_(o), window_(w), renderer_(r) {}

    int run() {
        Engine& e = Engine::get();
        Painter painter(renderer_, e.resources());
        Uint64 last = SDL_GetPerformanceCounter();
        const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
        bool dirty = true;
        bool leaving = false;
        while (!leaving) {
            // Sleep until something happens when nothing moves: no wake-ups while idle.
            SDL_Event ev;
            bool have;
            bool slept = false;
            if (e.app().quitRequested()) break;
            if (!dirty && !e.busy()) {
                slept = true;
                int timeoutMs = -1;
                double next = e.nextWakeSec();
                if (next >= 0)
                    timeoutMs = std::max(
                        0, static_cast<int>((next - e.clock().gameTimeSec()) * 1000.0) + 1);
                have = timeoutMs < 0 ? SDL_WaitEvent(&ev) == 1
                                     : SDL_WaitEventTimeout(&ev, timeoutMs) == 1;
            } else {
                have = SDL_PollEvent(&ev) == 1;
            }
            while (have) {
                if (handle(ev)) leaving = true;
                dirty = true;
                have = SDL_PollEvent(&ev) == 1;
            }
            if (e.app().quitRequested()) leaving = true;
            if (leaving) break;

            Uint64 now = SDL_GetPerformanceCounter();
            // A hitch is capped so motion stays smooth; time asleep counts in full, so the delayed
            // call that woke us is due.
            double dt = std::clamp((now - last) / freq, 0.0, slept ? 3600.0 : 0.1);
            last = now;
            e.tick(dt, false);
            render(painter);
            // The frame is on screen before its changes (a settled move's stored game) go to
            // disk, in the time the loop would otherwise wait for the next frame.
            e.prefs().flush();
            if (!firstFrameShown_) {
                firstFrameShown_ = true;
                logInfo("first frame shown " + std::to_string(SDL_GetTicks()) + " ms after start");
                e.audio().openDevice();
            }
            dirty = false;
            // Cap at the target frame rate.
            double frameSec = 1.0 / std::max(1, e.app().targetFrameRate());
            double spent = (SDL_GetPerformanceCounter() - now) / freq;
            if (spent < frameSec && e.busy())
                SDL_Delay(static_cast<Uint32>((frameSec - spent) * 1000.0));
        }
        leave();
        return 0;
    }

  private:
    void leave() {
        // As a phone does when the player leaves: focus goes first, then the application quits,
        // so whatever the game saves on focus loss is stored.
        Engine& e = Engine::get();
        if (hasFocus_) {
            journal().record("focus", {{"focus", false}});
            e.scene().broadcastFocus(false);
        }
        e.scene().broadcastQuit();
        e.prefs().flush();
    }

    bool handle(const SDL_Event& ev) {
        Engine& e = Engine::get();
        switch (ev.type) {
            case SDL_QUIT:
                return true;
            case SDL_WINDOWEVENT:
                switch (ev.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        if (hasFocus_) {
                            hasFocus_ = false;
                            e.scene().broadcastFocus(false);
                            e.prefs().flush();
                        }
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        if (!hasFocus_) {
                            hasFocus_ = true;
                            e.scene().broadcastFocus(true);
                        }
                        break;
                    // The background on a desktop: the window minimized or hidden, not a
                    // mere change of focus.
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        if (!paused_) {
                            journal().record("pause", {{"paused", true}});
                            e.scene().broadcastPause(true);
                            e.prefs().flush();
                        }
                        paused_ = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                        if (paused_) {
                            journal().record("pause", {{"paused", false}});
                            e.scene().broadcastPause(false);
                        }
                        paused_ = false;
                        break;
                    case SDL_WINDOWEVENT_CLOSE:
                        return true;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (ev.button.button == SDL_BUTTON_LEFT && ev.button.which != SDL_TOUCH_MOUSEID)
                    e.ui().pointerDown(toLogical(static_cast<float>(ev.button.x),
                                                 static_cast<float>(ev.button.y)));
                break;
            case SDL_MOUSEMOTION:
                if (ev.motion.which != SDL_TOUCH_MOUSEID)
                    e.ui().pointerMove(toLogical(static_cast<float>(ev.motion.x),
                                                 static_cast<float>(ev.motion.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (ev.button.button == SDL_BUTTON_LEFT && ev.button.which != SDL_TOUCH_MOUSEID)
                    e.ui().pointerUp(toLogical(static_cast<float>(ev.button.x),
                                               static_cast<float>(ev.button.y)));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Finger positions are fractions of the window: turn them into window points,
                // like mouse positions.
                int w = 0, h = 0;
                SDL_GetWindowSize(window_, &w, &h);
                Vec2 p = toLogical(ev.tfinger.x * w, ev.tfinger.y * h);
                auto phase = ev.type == SDL_FINGERDOWN ? Keys::TouchPhase::Began
                             : ev.type == SDL_FINGERUP ? Keys::TouchPhase::Ended
                                                       : Keys::TouchPhase::Moved;
                e.keys().addTouch({static_cast<int>(ev.tfinger.fingerId), p, phase});
                // The first finger drives the UI, like the mouse.
                if (ev.type == SDL_FINGERDOWN && !e.ui().pointerHeld()) {
                    finger_ = ev.tfinger.fingerId;
                    e.ui().pointerDown(p);
                } else if (ev.tfinger.fingerId == finger_) {
                    if (ev.type == SDL_FINGERMOTION)
                        e.ui().pointerMove(p);
                    else if (ev.type == SDL_FINGERUP) {
                        e.ui().pointerUp(p);
                        finger_ = -1;
                    }
                }
                break;
            }
            case SDL_KEYDOWN:
                if (ev.key.repeat) break;
                if (ev.key.keysym.sym == SDLK_ESCAPE || ev.key.keysym.sym == SDLK_AC_BACK)
                    e.keys().press("escape");
                else if (ev.key.keysym.sym == SDLK_c)
                    e.keys().press("c");
                break;
            default:
                break;
        }
        return false;
    }

    Vec2 toLogical(float wx, float wy) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        // Mouse coordinates are in window points; the renderer may have more pixels (HiDPI).
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        float sx = ww > 0 ? static_cast<float>(w) / ww : 1.f,
              sy = wh > 0 ? static_cast<float>(h) / wh : 1.f;
        wx *= sx;
        wy *= sy;
        return windowToLogical(wx, wy, letterbox(w, h, options_.screenSize), options_.screenSize);
    }

    void render(Painter& painter) {
        Node* canvas = findCanvas();
        if (!canvas) return;
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        SDL_Rect view = letterbox(w, h, options_.screenSize);
        painter.setMapping(canvasSizeFor(options_.screenSize), view);
        painter.setTextLanguage(Engine::get().textLanguage());
        Color bg{0, 0, 0, 1};
        if (auto* root = canvas->getComponent<CanvasRoot>()) bg = root->background;
        // Every pixel is filled once: black bars outside the letterbox, and the canvas
        // background inside unless an opaque full-screen picture covers it anyway.
        fillBars(w, h, view);
        SDL_RenderSetClipRect(renderer_, &view);
        if (!painter.treeCoversOpaquely(*canvas, view)) {
            SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(bg.r * 255),
                                   static_cast<Uint8>(bg.g * 255), static_cast<Uint8>(bg.b * 255),
                                   255);
            SDL_RenderFillRect(renderer_, &view);
        }
        painter.renderTreeOnly(*canvas);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderPresent(renderer_);
    }

    void fillBars(int w, int h, const SDL_Rect& view) {
        const SDL_Rect bars[4] = {{0, 0, w, view.y},
                                  {0, view.y + view.h, w, h - view.y - view.h},
                                  {0, view.y, view.x, view.h},
                                  {view.x + view.w, view.y, w - view.x - view.w, view.h}};
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        for (const SDL_Rect& bar : bars)
            if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer_, &bar);
    }

    const Options& options_;
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    bool hasFocus_ = true;
    bool paused_ = false;
    SDL_FingerID finger_ = -1;
    bool firstFrameShown_ = false;
};

}  // namespace

int runWindow(const Options& options, const GameHooks& hooks) {
    // The software renderer starts fast and small; the game's 2D needs no GPU.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    std::signal(SIGCHLD, SIG_IGN);  // link openers reap themselves
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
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
