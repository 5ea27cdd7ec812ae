#include "platform/engine.h"

#include <algorithm>
#include <cassert>

#include "platform/ads/house_ad_service.h"
#include "platform/analytics/analytics_services.h"
#include "platform/analytics/usage_record.h"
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
      keys_(std::make_unique<Keys>()),
      ads_(std::make_unique<HouseAdService>(*resources_)),
      // The usage record lives beside the prefs, in the game's data folder; a run without a
      // prefs file keeps none.
      analytics_(std::make_unique<AnalyticsServices>(
          prefs_ ? usageRecordFileFor(prefs_->file()).string() : std::string())) {
    assert(!gEngine && "one engine at a time");
    gEngine = this;
    Scheduler::setActive(scheduler_.get());
    TweenManager::setActive(tweens_.get());
    journal().setTime(0);
    scene_ = std::make_unique<Scene>();
}

Engine::~Engine() {
    scene_.reset();
    if (prefs_) prefs_->flush();
    Scheduler::setActive(nullptr);
    TweenManager::setActive(nullptr);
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
    // Service notifications first, so their handlers run on this frame's main thread before
    // any component, and an ad card takes the back key before the screens see it.
    analytics_->beginFrame();
    ads_->beginFrame();
    scene_->updateComponents(dt);
    scheduler_->runFrame();
    tweens_->update(dt, static_cast<float>(clock_->unscaledDeltaSec()));
    scheduler_->runEndOfFrame();
    // After the frame's destructions: a screen that closed this frame no longer counts when
    // the ad layer picks its place, or the next frame (maybe long after a sleep) would move it.
    scene_->destroyPending();
    ads_->endFrame();
    audio_->update(clock_->gameTimeSec());
    if (flushPrefs) prefs_->flush();
    keys_->endFrame();
}

double Engine::nextWakeSec() const {
    double next = -1.0;
    // Negative times mean nothing is due and are skipped: 5.0, -1 and 2.5 give 2.5.
    for (double t : {scheduler_->nextCallTimeSec(), audio_->quietAtSec(), ads_->nextWakeSec()})
        if (t >= 0 && (next < 0 || t < next)) next = t;
    return next;
}

bool Engine::busy() const {
    return frameRequested_ || ads_->busy() || analytics_->busy() || tweens_->busy() ||
           scheduler_->hasRoutines() || ui_->pointerHeld() || scene_->hasPendingDestroy() ||
           scene_->hasPendingStarts();
}

}  // namespace platform
