#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/app/engine_factory.h"
#include "platform/app/frame_policy.h"
#include "platform/app/runners.h"
#include "platform/core/journal.h"
#include "platform/core/log.h"
#include "platform/core/prefs_store.h"
#include "platform/engine.h"
#include "platform/headless/driver.h"
#include "platform/input/ui_dispatcher.h"
#include "platform/render/frame_capture.h"
#include "platform/render/stage.h"
#include "platform/scene/node.h"
#include "platform/sdl/window_session.h"
#include "platform/services/app_services.h"
#include "platform/services/audio.h"
#include "platform/time/clock.h"
#include "platform/web/web_audio_device.h"

// clang-format off
// IDBFS keeps the prefs in the browser's storage; a write reaches it only when synced. A sync
// asked for while one runs is done once that one ends.
EM_JS(void, kestrune_sync_storage, (), {
    if (Module.kestruneSyncing) { Module.kestruneSyncAgain = true; return; }
    Module.kestruneSyncing = true;
    FS.syncfs(false, function(err) {
        Module.kestruneSyncing = false;
        if (err) console.warn('kestrune: prefs not stored: ' + err);
        if (Module.kestruneSyncAgain) { Module.kestruneSyncAgain = false; _kestrune_sync_again(); }
        if (Module.onPrefsStored) Module.onPrefsStored();
    });
});

EM_JS(void, kestrune_first_frame, (), {
    if (Module.onFirstFrame) Module.onFirstFrame();
});

EM_JS(int, kestrune_browser_language, (char* out, int cap), {
    var lang = (navigator.languages && navigator.languages[0]) || navigator.language || 'en';
    stringToUTF8(lang, out, cap);
    return 0;
});

// The player confirmed quitting: the page goes back to where it came from. Nothing there (a tab
// opened on the game) keeps the game playing.
EM_JS(int, kestrune_leave_page, (), {
    return Module.onQuit ? (Module.onQuit() ? 1 : 0) : 0;
});

EM_JS(void, kestrune_tell_screen, (int w, int h), {
    window.kestruneScreen = [w, h];
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void kestrune_sync_again() {
    kestrune_sync_storage();
}

namespace platform {
namespace {

// The browser's frame loop: a frame per animation frame while anything moves, none at all
// while nothing does. An event or the next timer wakes it.
class WebLoop {
  public:
    WebLoop(const Options& o, SDL_Window* w, SDL_Renderer* r) : session_(o, w, r) {
        SDL_AddEventWatch(&WebLoop::watch, this);
        // The first frame shows only once its callback returns; the sound device (its audio
        // context takes tens of ms to make) opens in a task of its own after that.
        session_.setOpensAudioAfterFirstFrame(false);
    }

    static void frame(void* self) { static_cast<WebLoop*>(self)->frame(); }
    // The first frame's work in slices of a task each, back to back under the page's loading
    // screen, so no task holds the page for long; then the frames begin with it ready.
    static void prepare(void* self) {
        auto* loop = static_cast<WebLoop*>(self);
        if (!loop->session_.prepareFirstFrame(0.0, kSliceMs)) {
            emscripten_set_timeout(&WebLoop::prepare, 0, self);
            return;
        }
        emscripten_set_main_loop_arg(&WebLoop::frame, self, 0, 0);
    }
    // True while nothing moves and no frames are drawn; with no timer set, nothing will
    // change until an event arrives.
    bool asleep() const { return asleep_; }
    // Milliseconds until the timer wakes the game; negative when none is set.
    double msToTimer() const { return timer_ ? timerDueMs_ - emscripten_get_now() : -1; }
    // Draws frames again (until nothing moves): something changed the game from outside.
    void wake() {
        if (!asleep_) return;
        asleep_ = false;
        if (timer_) emscripten_clear_timeout(timer_);
        timer_ = 0;
        emscripten_resume_main_loop();
    }

  private:
    void frame() {
        Engine& e = Engine::get();
        if (slept_) {
            // The time asleep goes in before the events that woke the loop are handled.
            const double woke = emscripten_get_now() / 1000.0;
            FramePolicy::wake(e, woke - last_);
            last_ = woke;
            slept_ = false;
        }
        SDL_Event ev;
        while (SDL_PollEvent(&ev) == 1) session_.handle(ev);  // a tab is closed, never quit
        const double now = emscripten_get_now() / 1000.0;
        const double dt = last_ < 0 ? 0.0 : FramePolicy::busyStep(now - last_);
        last_ = now;
        const bool first = !session_.firstFrameShown();
        session_.step(dt);
        if (first) {
            kestrune_first_frame();
            emscripten_set_timeout(&WebLoop::openAudio, 0, this);
        }
        storeWrittenPrefs();
        if (e.app().quitRequested()) {
            storeWrittenPrefs();
            if (!kestrune_leave_page()) e.app().stayAfterQuit();
        }
        if (FramePolicy::afterFrame(e).sleep) sleep();
    }

    void storeWrittenPrefs() {
        const uint64_t writes = Engine::get().prefs().writeCount();
        if (writes == syncedWrites_) return;
        syncedWrites_ = writes;
        kestrune_sync_storage();
    }

    void sleep() {
        Engine& e = Engine::get();
        emscripten_pause_main_loop();
        asleep_ = true;
        slept_ = true;
        const FramePolicy::Rest rest = FramePolicy::afterFrame(e);
        if (rest.forSec >= 0) {
            const double ms = rest.forSec * 1000.0 + 1;
            timer_ = emscripten_set_timeout(&WebLoop::onTimer, ms, this);
            timerDueMs_ = emscripten_get_now() + ms;
        }
    }

    static void openAudio(void*) { Engine::get().audio().openDevice(); }

    static void onTimer(void* self) {
        static_cast<WebLoop*>(self)->timer_ = 0;
        static_cast<WebLoop*>(self)->wake();
    }

    // Runs as each event arrives, also in a hidden tab that gets no frames: the prefs are
    // stored and the sound stops the moment the player leaves.
    static int watch(void* self, SDL_Event* ev) {
        auto* loop = static_cast<WebLoop*>(self);
        if (ev->type == SDL_WINDOWEVENT) {
            switch (ev->window.event) {
                case SDL_WINDOWEVENT_HIDDEN:
                case SDL_WINDOWEVENT_FOCUS_LOST: {
                    // A hidden tab is a phone app sent to the background: it loses focus
                    // (which stores the game) as well as pausing.
                    SDL_Event focusLost = *ev;
                    focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
                    loop->session_.handle(focusLost);
                    loop->session_.handle(*ev);
                    loop->storeWrittenPrefs();
                    if (ev->window.event == SDL_WINDOWEVENT_HIDDEN) setWebAudioVisible(false);
                    break;
                }
                case SDL_WINDOWEVENT_SHOWN:
                    setWebAudioVisible(true);
                    break;
                default:
                    break;
            }
        }
        loop->wake();
        return 1;
    }

    static constexpr uint32_t kSliceMs = 30;

    WindowSession session_;
    double last_ = -1;
    bool asleep_ = false;
    bool slept_ = false;
    long timer_ = 0;
    double timerDueMs_ = 0;
    uint64_t syncedWrites_ = 0;
};

// Everything a page's run holds: the browser calls back into it until the tab closes.
struct WebRun {
    Options options;
    GameHooks hooks;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<WebLoop> loop;
    // The driver's vocabulary on the live page, for tests and for looking into a running game.
    std::unique_ptr<FrameCapture> capture;
    std::unique_ptr<Driver> driver;
};

WebRun* theRun = nullptr;

}  // namespace
}  // namespace platform

// Runs one driver line against the live game and returns what it printed.
extern "C" EMSCRIPTEN_KEEPALIVE const char* kestrune_driver(const char* line) {
    using namespace platform;
    static std::string out;
    if (!theRun || !theRun->engine) return "{\"error\": \"the game has not started\"}";
    if (!theRun->driver) {
        journal().setKeeping(true);  // from now on the driver may ask for it
        theRun->capture = std::make_unique<FrameCapture>(theRun->options.screenSize);
        theRun->driver = std::make_unique<Driver>(theRun->options.screenSize, *theRun->capture);
        if (theRun->hooks.state) theRun->driver->setStateProvider(theRun->hooks.state);
        if (theRun->hooks.extendDriver) theRun->hooks.extendDriver(*theRun->driver);
    }
    std::ostringstream printed;
    theRun->driver->runLine(line ? line : "", printed);
    // A command may have set something moving; the frames go on from here.
    if (theRun->loop) theRun->loop->wake();
    out = printed.str();
    return out.c_str();
}

// The system back gesture: the game's back key, pressed and released.
extern "C" EMSCRIPTEN_KEEPALIVE void kestrune_back() {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
        e.key.keysym.sym = SDLK_ESCAPE;
        SDL_PushEvent(&e);  // the event watch wakes the loop
    }
}

// Whether the game is at rest: nothing moves, no frames are drawn, and no delayed call is due
// within a second (the game keeps slow timers of its own, such as the ads' checks).
extern "C" EMSCRIPTEN_KEEPALIVE int kestrune_idle() {
    const auto* loop = platform::theRun ? platform::theRun->loop.get() : nullptr;
    if (!loop || !loop->asleep()) return 0;
    const double ms = loop->msToTimer();
    return ms < 0 || ms > 1000 ? 1 : 0;
}

// Where the node at that path (or the first of that name) is, in screen units (the 720 x 1280
// screen), as JSON {"x", "y", "w", "h"}; null when there is none.
extern "C" EMSCRIPTEN_KEEPALIVE const char* kestrune_locate(const char* name) {
    using namespace platform;
    static std::string out;
    Node* canvas = theRun && theRun->engine ? findCanvas() : nullptr;
    const std::string wanted = name ? name : "";
    // A path below the UI root (as `texts` prints them), or a node's name anywhere.
    Node* node = !canvas                                 ? nullptr
                 : wanted.find('/') != std::string::npos ? canvas->find(wanted)
                                                         : canvas->findDeep(wanted);
    if (!node || !node->activeInHierarchy()) return "null";
    const Rect r = node->canvasRect();
    const Vec2 a = Engine::get().ui().canvasToScreen({r.x, r.y});
    const Vec2 b = Engine::get().ui().canvasToScreen({r.x + r.w, r.y + r.h});
    out = nlohmann::json{{"x", std::min(a.x, b.x)},
                         {"y", std::min(a.y, b.y)},
                         {"w", std::abs(b.x - a.x)},
                         {"h", std::abs(b.y - a.y)}}
              .dump();
    return out.c_str();
}

namespace platform {

void bootScene(void* run);

int runWeb(const Options& given, const GameHooks& hooks) {
    auto* run = new WebRun;  // lives as long as the page
    theRun = run;
    run->options = given;
    run->hooks = hooks;
    Options& options = run->options;
    // The page mounts the browser's storage here and the game's data there.
    options.prefsFile = "/prefs/prefs.json";
    options.dataDir = "/data";
    if (options.language.empty()) {
        char tag[64] = {};
        kestrune_browser_language(tag, sizeof tag);
        options.language = AppServices::languageForCode(tag);
        if (options.language.empty()) options.language = "English";
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "kestrune: cannot start: " << SDL_GetError() << "\n";
        return 1;
    }
    // The page sizes the canvas; SDL follows it at the device's pixel density.
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size("#canvas", &cssW, &cssH);
    run->window = SDL_CreateWindow("Kestrune", 0, 0, std::max(1, static_cast<int>(cssW)),
                                   std::max(1, static_cast<int>(cssH)),
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    // WebGL: the software renderer draws a high-density canvas into its corner only.
    if (run->window) run->renderer = SDL_CreateRenderer(run->window, -1, SDL_RENDERER_ACCELERATED);
    if (!run->window || !run->renderer) {
        std::cerr << "kestrune: cannot draw in this browser: " << SDL_GetError() << "\n";
        return 1;
    }
    // The game's screen grows to the page's shape (the layout anchors to its edges) instead of
    // leaving bars: taller for phones, wider for tablets, windows and phones held sideways.
    const Vec2 standard = Options{}.screenSize;
    if (cssW > 0 && cssH > 0 && options.screenSize.x == standard.x &&
        options.screenSize.y == standard.y) {
        const double tall = std::round(options.screenSize.x * cssH / cssW);
        const double wide = std::round(options.screenSize.y * cssW / cssH);
        if (tall >= options.screenSize.y)
            options.screenSize.y = static_cast<float>(std::min(tall, 1600.0));
        else
            options.screenSize.x = static_cast<float>(std::min(wide, 2880.0));
    }
    kestrune_tell_screen(static_cast<int>(options.screenSize.x),
                         static_cast<int>(options.screenSize.y));
    const Uint32 startMs = SDL_GetTicks();
    run->engine = createEngine(options);
    journal().setKeeping(false);  // nobody reads it unless the driver is asked for
    logInfo("start-up: engine " + std::to_string(SDL_GetTicks() - startMs) + " ms");
    // The scene is built in a task of its own: the page paints and takes input in between.
    emscripten_set_timeout(&bootScene, 0, run);
    return 0;
}

void bootScene(void* data) {
    auto* run = static_cast<WebRun*>(data);
    const Uint32 startMs = SDL_GetTicks();
    if (run->hooks.boot) run->hooks.boot();
    applyScreenMapping(run->options.screenSize);
    logInfo("start-up: scene " + std::to_string(SDL_GetTicks() - startMs) + " ms");
    run->loop = std::make_unique<WebLoop>(run->options, run->window, run->renderer);
    emscripten_set_timeout(&WebLoop::prepare, 0, run->loop.get());
}

}  // namespace platform
