#include "platform/engine.h"

#include <algorithm>
#include <cassert>

#include "platform/core/journal.h"
#include "platform/core/log.h"
#include "platform/core/prefs_store.h"
#include "platform/core/random.h"
#include "platform/input/keys.h"
#include "platform/input/ui_dispatcher.h"
#include "platform/physics/box_collider.h"
#include "platform/resources/resources.h"
#include "platform/scene/scene.h"
#include "platform/services/app_services.h"
#include "platform/services/audio.h"
#include "platform/time/clock.h"
#include "platform/time/scheduler.h"
#include "platform/tween/tween.h"

namespace platform {
namespace {
Engine* gEngine = nullptr;
}

Engine::Engine(std::unique_ptr<PrefsStore> prefs, std::unique_ptr<AppServices> app,
               std::unique_ptr<Audio> audio, std::unique_ptr<Resources> resources, uint64_t seed)
    : clock_(std::make_unique<Clock>()),
      random_(std::make_unique<Random>(seed)),
      prefs_(std::move(prefs)),
      scheduler_(std::make_unique<Scheduler>(*clock_)),
      tweens_(std::make_unique<TweenManager>()),
      resources_(std::move(resources)),
      audio_(std::move(audio)),
      app_(std::move(app)),
      ui_(std::make_unique<UiDispatcher>()),
      physics_(std::make_unique<Physics2D>()),
      keys_(std::make_unique<Keys>()) {
    assert(!gEngine && "one engine at a time");
    gEngine = this;
    journal().setTime(0);
    scene_ = std::make_unique<Scene>();
}

Engine::~Engine() {
    scene_.reset();
    if (prefs_) prefs_->flush();
    gEngine = nullptr;
}

Engine& Engine::get() {
    assert(gEngine && "no engine running");
    return *gEngine;
}

bool Engine::exists() {
    return gEngine != nullptr;
}

void Engine::tick(double dtSec, bool flushPrefs) {
    frameRequested_ = false;
    clock_->advance(dtSec);
    journal().setTime(clock_->gameTimeSec());
    auto dt = static_cast<float>(clock_->deltaSec());
    scene_->updateComponents(dt);
    scheduler_->runFrame();
    tweens_->update(dt, static_cast<float>(clock_->unscaledDeltaSec()));
    scheduler_->runEndOfFrame();
    scene_->destroyPending();
    audio_->update(clock_->gameTimeSec());
    if (flushPrefs) prefs_->flush();
    keys_->endFrame();
}

double Engine::nextWakeSec() const {
    double call = scheduler_->nextCallTimeSec();
    double quiet = audio_->quietAtSec();
    if (call < 0) return quiet;
    if (quiet < 0) return call;
    return std::min(call, quiet);
}

bool Engine::busy() const {
    return frameRequested_ || tweens_->busy() || scheduler_->hasRoutines() || ui_->pointerHeld() ||
           scene_->hasPendingDestroy() || scene_->hasPendingStarts();
}

}  // namespace platform
