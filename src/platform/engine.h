#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/draw_look.h"

namespace platform {

class Clock;
class Random;
class PrefsStore;
class Scheduler;
class TweenManager;
class Scene;
class Resources;
class Audio;
class AppServices;
class UiDispatcher;
class Physics2D;
class Keys;
class AdService;
class AnalyticsServices;

// The services of one run, reachable from every component. One engine exists at a time; the
// application (or a test fixture) creates it and destroys it when the run ends.
class Engine {
  public:
    Engine(std::unique_ptr<PrefsStore> prefs, std::unique_ptr<AppServices> app,
           std::unique_ptr<Audio> audio, std::unique_ptr<Resources> resources, uint64_t seed);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& get();
    static bool exists();

    Clock& clock() { return *clock_; }
    const Clock& clock() const { return *clock_; }
    Random& random() { return *random_; }
    PrefsStore& prefs() { return *prefs_; }
    Scheduler& scheduler() { return *scheduler_; }
    TweenManager& tweens() { return *tweens_; }
    Scene& scene() { return *scene_; }
    Resources& resources() { return *resources_; }
    Audio& audio() { return *audio_; }
    AppServices& app() { return *app_; }
    UiDispatcher& ui() { return *ui_; }
    Physics2D& physics() { return *physics_; }
    Keys& keys() { return *keys_; }
    // The advertising service (the built-in house provider).
    AdService& ads() { return *ads_; }
    // The event and label analytics services and the local usage record behind them.
    AnalyticsServices& analytics() { return *analytics_; }

    // One frame of the game: starts and updates components, runs delayed calls, routines and
    // tweens, destroys what was marked for destruction and flushes the prefs. A caller that
    // draws the frame passes flushPrefs false and flushes once the frame is on screen, so the
    // disk write never delays the picture.
    void tick(double dtSec, bool flushPrefs = true);
    // True while anything moves (tweens, routines, particles, a held pointer): the window loop
    // then keeps drawing frames; otherwise it sleeps until the next event or timer.
    bool busy() const;
    // Game time of the next thing due while nothing moves (a delayed call, the audio going
    // quiet), or a negative value when only an input event can change anything.
    double nextWakeSec() const;
    // A component that animates outside tweens and routines (particles) asks for the next frame.
    void requestFrame() { frameRequested_ = true; }
    // The language tag text is shaped for (set by the localization runtime).
    void setTextLanguage(std::string tag) { textLanguage_ = std::move(tag); }
    const std::string& textLanguage() const { return textLanguage_; }
    void setDrawLook(DrawLook look) { drawLook_ = std::move(look); }
    const DrawLook& drawLook() const { return drawLook_; }

  private:
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<Random> random_;
    std::unique_ptr<PrefsStore> prefs_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<AppServices> app_;
    std::unique_ptr<UiDispatcher> ui_;
    std::unique_ptr<Physics2D> physics_;
    std::unique_ptr<Keys> keys_;
    std::unique_ptr<AdService> ads_;
    std::unique_ptr<AnalyticsServices> analytics_;
    bool frameRequested_ = false;
    std::string textLanguage_ = "en";
    DrawLook drawLook_;
    std::unique_ptr<Scene> scene_;  // last: its components reach the services while dying
};

}  // namespace platform
