#include "platform/sdl/window_session.h"

#include <algorithm>
#include <memory>
#include <string>

#include "platform/app/frame_policy.h"
#include "platform/core/journal.h"
#include "platform/core/log.h"
#include "platform/core/prefs_store.h"
#include "platform/engine.h"
#include "platform/input/keys.h"
#include "platform/input/ui_dispatcher.h"
#include "platform/render/stage.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/sdl/desktop_assistive.h"
#include "platform/sdl/key_names.h"
#include "platform/services/app_services.h"
#include "platform/services/audio.h"
#include "platform/services/clipboard.h"

namespace platform {
namespace {

// Takes renderer pixels and removes the bar offset before scaling. With view.x = 100, view.w = 400
// and a logical width of 800, x = 300 gives (300 - 100) * 800 / 400 = 400. Points on the bars are
// not clamped, so they come out negative or beyond the logical size. The max guards against
// dividing by an empty view.
Vec2 windowToLogical(float x, float y, const SDL_Rect& view, Vec2 logical) {
    return {(x - view.x) * logical.x / std::max(1, view.w),
            (y - view.y) * logical.y / std::max(1, view.h)};
}

// Letters, digits, backspace, return and Ctrl+V as key names ("type:A", "backspace", "return",
// "paste") for screens that take typed text, such as a deal code.
void pressTypingKey(Keys& keys, const SDL_Keysym& key) {
    const SDL_Keycode k = key.sym;
    if ((key.mod & KMOD_CTRL) != 0) {
        if (k == SDLK_v) keys.press("paste");
    } else if (k >= SDLK_a && k <= SDLK_z) {
        keys.press(std::string("type:") + static_cast<char>('A' + (k - SDLK_a)));
    } else if (k >= SDLK_0 && k <= SDLK_9) {
        keys.press(std::string("type:") + static_cast<char>('0' + (k - SDLK_0)));
    } else if (k == SDLK_BACKSPACE) {
        keys.press("backspace");
    } else if (k == SDLK_RETURN || k == SDLK_KP_ENTER) {
        keys.press("return");
    }
}

}  // namespace

WindowSession::WindowSession(const Options& options, SDL_Window* window, SDL_Renderer* renderer)
    : options_(options),
      window_(window),
      renderer_(renderer),
      painter_(renderer, Engine::get().resources()) {
    clipboardReader() = []() -> std::optional<std::string> {
        if (!SDL_HasClipboardText()) return std::nullopt;
        char* text = SDL_GetClipboardText();
        if (!text) return std::nullopt;
        std::string copy = text;
        SDL_free(text);
        return copy;
    };
}

void WindowSession::step(double dtSec) {
    Engine& e = Engine::get();
    e.tick(dtSec, false);
    render();
    // The frame is on screen before its changes (a settled move's stored game) go to disk, in
    // the time the loop would otherwise wait for the next frame.
    FramePolicy::frameShown(e);
    if (!firstFrameShown_) {
        firstFrameShown_ = true;
        logInfo("first frame shown " + std::to_string(SDL_GetTicks()) + " ms after start");
        if (opensAudio_) e.audio().openDevice();
#ifndef __EMSCRIPTEN__
        // Controllers and the desktop's motion wish after the first frame, which they would
        // only delay; the pads already plugged in arrive as added events.
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            logWarning(std::string("no game controllers: ") + SDL_GetError());
        e.app().setAssistive(std::make_unique<DesktopAssistive>(pads_));
#endif
    }
}

bool WindowSession::prepareFirstFrame(double dtSec, uint32_t budgetMs) {
    if (!preparedTick_) {
        // The scene's first tick (its components start) is a slice of its own.
        preparedTick_ = true;
        Engine::get().tick(dtSec, false);
        return false;
    }
    Node* canvas = findCanvas();
    if (!canvas) return true;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const SDL_Rect view = letterbox(w, h, options_.screenSize);
    if (painter_.software()) painter_.setTargetSurface(SDL_GetWindowSurface(window_));
    painter_.setMapping(canvasSizeFor(options_.screenSize), view);
    painter_.setTextLanguage(Engine::get().textLanguage());
    painter_.setPaintDeadline(SDL_GetTicks64() + budgetMs);
    painter_.renderFrame(*canvas, {0, 0, 0, 1}, view);
    const bool done = painter_.skippedPaints() == 0;
    painter_.setPaintDeadline(0);
    return done;
}

// Focus loss is sent only if the game still has focus; otherwise loseFocus has already told it.
// The flush comes after both broadcasts so that what their handlers write to the prefs is stored
// too.
void WindowSession::leave() {
    Engine& e = Engine::get();
    if (hasFocus_) {
        journal().record("focus", {{"focus", false}});
        e.scene().broadcastFocus(false);
    }
    e.scene().broadcastQuit();
    e.prefs().flush();
}

void WindowSession::loseFocus() {
    if (!hasFocus_) return;
    // The flag changes before the broadcast, and the flush follows it so that values saved by the
    // focus handlers reach the disk.
    hasFocus_ = false;
    Engine::get().scene().broadcastFocus(false);
    Engine::get().prefs().flush();
}

void WindowSession::gainFocus() {
    if (hasFocus_) return;
    hasFocus_ = true;
    Engine::get().scene().broadcastFocus(true);
}

// Minimizing can bring both a minimized and a hidden event; the flag makes them one pause. As with
// focus loss, the flush follows the handlers.
void WindowSession::pause() {
    if (paused_) return;
    paused_ = true;
    journal().record("pause", {{"paused", true}});
    Engine::get().scene().broadcastPause(true);
    Engine::get().prefs().flush();
}

void WindowSession::resume() {
    // A shown event that arrives before any pause, as when the window first opens, ends here.
    if (!paused_) return;
    paused_ = false;
    journal().record("pause", {{"paused", false}});
    Engine::get().scene().broadcastPause(false);
}

bool WindowSession::handle(const SDL_Event& ev) {
    Engine& e = Engine::get();
    switch (ev.type) {
        case SDL_QUIT:
            return true;
        case SDL_WINDOWEVENT:
            switch (ev.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    loseFocus();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    gainFocus();
                    break;
                // The background on a desktop: the window minimized or hidden, not a mere
                // change of focus.
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    pause();
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    painter_.invalidate();
                    resume();
                    break;
                // What the window showed may be gone: the next frame draws all of it.
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    painter_.invalidate();
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    return true;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (ev.button.button == SDL_BUTTON_LEFT && ev.button.which != SDL_TOUCH_MOUSEID)
                e.ui().pointerDown(
                    toLogical(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (ev.motion.which != SDL_TOUCH_MOUSEID)
                e.ui().pointerMove(
                    toLogical(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (ev.button.button == SDL_BUTTON_LEFT && ev.button.which != SDL_TOUCH_MOUSEID)
                e.ui().pointerUp(
                    toLogical(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)));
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
        case SDL_KEYDOWN: {
            // Arrows repeat while held, so the cursor runs along a row; the rest act once.
            const std::string name = keyName(ev.key.keysym.sym, ev.key.keysym.mod);
            if (!name.empty() && (!ev.key.repeat || isArrowKey(name))) e.keys().press(name);
            if (!ev.key.repeat) pressTypingKey(e.keys(), ev.key.keysym);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERAXISMOTION:
            pads_.handle(ev, e.keys());
            break;
        default:
            break;
    }
    return false;
}

// Goes from window points to renderer pixels, then through the letterbox to logical units.
Vec2 WindowSession::toLogical(float wx, float wy) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // Mouse coordinates are in window points; the renderer may have more pixels (HiDPI).
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    // With 400 points across 800 pixels, sx is 2 and point 100 becomes pixel 200. A window of zero
    // size falls back to a factor of 1.
    float sx = ww > 0 ? static_cast<float>(w) / ww : 1.f,
          sy = wh > 0 ? static_cast<float>(h) / wh : 1.f;
    wx *= sx;
    wy *= sy;
    return windowToLogical(wx, wy, letterbox(w, h, options_.screenSize), options_.screenSize);
}

void WindowSession::render() {
    Node* canvas = findCanvas();
    if (!canvas) return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_Rect view = letterbox(w, h, options_.screenSize);
    // The software renderer draws into the window's surface, which a resize replaces.
    if (painter_.software()) painter_.setTargetSurface(SDL_GetWindowSurface(window_));
    painter_.setMapping(canvasSizeFor(options_.screenSize), view);
    painter_.setTextLanguage(Engine::get().textLanguage());
    painter_.setDrawLook(Engine::get().drawLook());
    Color bg{0, 0, 0, 1};
    if (auto* root = canvas->getComponent<CanvasRoot>()) bg = root->background;
    painter_.renderFrame(*canvas, bg, view);
    if (painter_.redrewInPart()) {
        // Only what was redrawn goes to the screen (nothing at all when nothing changed).
        SDL_RenderFlush(renderer_);
        const std::vector<SDL_Rect>& damage = painter_.damage();
        if (!damage.empty())
            SDL_UpdateWindowSurfaceRects(window_, damage.data(), static_cast<int>(damage.size()));
    } else {
        SDL_RenderPresent(renderer_);
    }
}

}  // namespace platform
