/*
 * Keeps one rewarded ad loading or ready, and sets the trash count to 0 when a reward is earned.
 * start requests the first ad; after that, showing an ad calls CreateAndLoadRewardedAd directly,
 * while a failed load reaches it through a delayed invoke. The ad's callbacks come back through a
 * handle, and failures_, retryAtSec_ and showing_ carry the state between them. awake must run
 * before start, because it reads the ids that start uses.
 */
#include "services/rad.h"

#include <algorithm>
#include <cmath>

#include "appearance/sound_settings.h"
#include "platform/core/log.h"
#include "platform/core/prefs_store.h"
#include "platform/engine.h"
#include "platform/services/audio.h"
#include "platform/time/clock.h"
#include "save/game_data_manager.h"
#include "services/deployment_settings.h"
#include "services/numbered_event.h"

namespace Norvane::Plus {

platform::Handle<RAD> RAD::RADs;
std::function<void()> RAD::OnRewardedAdLoaded;
std::function<void()> RAD::OnTrashEmptiedByReward;

namespace {

double nowSec() {
    return platform::Engine::get().clock().gameTimeSec();
}

}  // namespace

void RAD::awake() {
    RADs = platform::Handle<RAD>(this);
    appId = deploymentSetting("ads", "appId");
    adUnitId = deploymentSetting("ads", "rewardedUnitId");
}

void RAD::onDestroy() {
    // A newer instance may have taken over RADs in its awake; its handle must survive the end of
    // this one.
    if (RADs.get() == this) RADs.reset();
}

void RAD::start() {
    platform::Engine::get().ads().initialize(appId);
    CreateAndLoadRewardedAd();
    eventTimes = platform::Engine::get().prefs().getInt(kRewardEvent.counterKey, 0);
}

void RAD::CreateAndLoadRewardedAd() {
    // Drops a retry that is still pending, so that a direct call is not followed by the timer
    // replacing this ad with yet another.
    cancelInvoke("CreateAndLoadRewardedAd");
    retryAtSec_ = -1.0;
    auto& ads = platform::Engine::get().ads();
    ads.mediationSetUserConsent(true);
    rewardedAd = ads.createRewarded(adUnitId);
    // Each ad keeps its handlers after a newer one replaced it: the reward of the ad on screen
    // still arrives while its successor loads. The handlers hold a handle, never this.
    platform::Handle<RAD> self(this);
    // Weak, because the ad keeps this handler: a shared pointer here would make the ad own itself
    // and never be freed.
    std::weak_ptr<platform::RewardedAd> ad = rewardedAd;
    rewardedAd->subscribeLoaded([self] {
        if (RAD* r = self.get()) r->HandleRewardedAdLoaded();
    });
    rewardedAd->subscribeUserEarnedReward([self] {
        if (RAD* r = self.get()) r->HandleUserEarnedReward();
    });
    rewardedAd->subscribeClosed([self] {
        if (RAD* r = self.get()) r->HandleRewardedAdClosed();
    });
    rewardedAd->subscribeFailedToLoad([self, ad](const std::string& message) {
        RAD* r = self.get();
        // Only the ad the trash would offer matters; an older one failing changes nothing.
        if (r && r->rewardedAd && r->rewardedAd == ad.lock())
            r->HandleRewardedAdFailedToLoad(message);
    });
    rewardedAd->loadAd(ads.buildRequest());
}

bool RAD::isRewardedAdLoaded() const {
    return rewardedAd && rewardedAd->isLoaded();
}

bool RAD::ShowRewardBasedVideo() {
    if (!isRewardedAdLoaded()) {
        platform::logInfo("Reward based video ad is not ready yet");
        return false;
    }
    // show comes first, because CreateAndLoadRewardedAd puts the next ad into rewardedAd.
    rewardedAd->show();
    showing_ = true;
    CreateAndLoadRewardedAd();
    return true;
}

void RAD::HandleRewardedAdLoaded() {
    platform::logInfo("HandleRewardedAdLoaded event received");
    // The wait starts over after a success: the next failure is retried after 2 s again.
    failures_ = 0;
    if (OnRewardedAdLoaded) OnRewardedAdLoaded();
}

void RAD::HandleUserEarnedReward() {
    platform::logInfo("========HandleRewardBasedVideoRewarded========");
    if (auto* data = Norvane::Kestrune::GameDataManager::instance.get())
        data->GameDoc.setTrashNum(0);
    if (OnTrashEmptiedByReward) OnTrashEmptiedByReward();
    if (Norvane::Kestrune::SoundSettings::soundEnabled())
        platform::Engine::get().audio().playClip("reward");
    NewEvent();
}

void RAD::HandleRewardedAdClosed() {
    platform::logInfo("HandleRewardedAdClosed event received");
    showing_ = false;
}

double RAD::retryDelaySec(int n) {
    if (n < 1) n = 1;
    // Doubles with each failure: n = 3 gives 8 s, n = 5 gives 32 s, and n = 6 gives 64 s, cut to
    // 60. Limiting the exponent to 16 does not change the result, since 2^16 is far above the cap.
    return std::min(kMaxRetrySec, std::ldexp(1.0, std::min(n, 16)));
}

void RAD::HandleRewardedAdFailedToLoad(const std::string& message) {
    ++failures_;
    const double delay = retryDelaySec(failures_);
    platform::logInfo("rewarded ad failed to load (" + message + "); trying again in " +
                      std::to_string(static_cast<int>(delay)) + " s");
    retryAtSec_ = nowSec() + delay;
    invoke("CreateAndLoadRewardedAd", static_cast<float>(delay),
           [this] { CreateAndLoadRewardedAd(); });
}

double RAD::retryInSec() const {
    // A negative retryAtSec_ means no retry is pending; one that is due but has not run yet also
    // reads as 0.
    return retryAtSec_ < 0 ? 0.0 : std::max(0.0, retryAtSec_ - nowSec());
}

void RAD::NewEvent() {
    sendNumberedEvent(kRewardEvent, eventTimes);
}

std::string RAD::stateName() const {
    // Tested before the ad's own state, because rewardedAd is already the successor while the
    // previous ad is on screen.
    if (showing_ || platform::Engine::get().ads().cardShowing() == "rewarded") return "showing";
    if (!rewardedAd) return "loading";
    switch (rewardedAd->state()) {
        case platform::AdState::Loaded:
            return "loaded";
        case platform::AdState::Failed:
            return "failed";
        default:
            return "loading";
    }
}

}  // namespace Norvane::Plus
