/*
 * Loads one interstitial at startup and shows it on request. awake publishes the instance in IADs
 * and reads the ids that start then uses to initialize the ad service and request the ad.
 * ShowInterstitialAd does nothing until that ad is loaded, and sends its event only if the ad
 * reports Showing.
 */
#include "services/iad.h"

#include "platform/core/prefs_store.h"
#include "platform/engine.h"
#include "services/deployment_settings.h"
#include "services/numbered_event.h"

namespace Norvane::Plus {

platform::Handle<IAD> IAD::IADs;

void IAD::awake() {
    IADs = platform::Handle<IAD>(this);
    appId = deploymentSetting("ads", "appId");
    adUnitId = deploymentSetting("ads", "interstitialUnitId");
}

void IAD::onDestroy() {
    // Another instance may have taken over the handle in its own awake, so only the current holder
    // clears it.
    if (IADs.get() == this) IADs.reset();
}

void IAD::start() {
    auto& ads = platform::Engine::get().ads();
    ads.initialize(appId);
    ads.mediationSetUserConsent(true);
    RequestInterstitial();
}

void IAD::RequestInterstitial() {
    auto& ads = platform::Engine::get().ads();
    ad = ads.createInterstitial(adUnitId);
    ad->loadAd(ads.buildRequest());
    // Continues from the count kept in the prefs, or from 0 when there is none; NewEvent passes it
    // on.
    eventTimes = platform::Engine::get().prefs().getInt(kInterstitialEvent.counterKey, 0);
}

void IAD::ShowInterstitialAd() {
    if (!ad || !ad->isLoaded()) return;
    ad->show();
    // The ad layer may refuse (another card is up): only a card on screen counts.
    if (ad->state() != platform::AdState::Showing) return;
    NewEvent();
}

void IAD::NewEvent() {
    sendNumberedEvent(kInterstitialEvent, eventTimes);
}

std::string IAD::stateName() const {
    if (!ad) return "loading";
    switch (ad->state()) {
        case platform::AdState::Loaded:
            return "loaded";
        case platform::AdState::Showing:
        case platform::AdState::Spent:
            return "shown";
        case platform::AdState::Failed:
            return "failed";
        default:
            return "loading";
    }
}

}  // namespace Norvane::Plus
