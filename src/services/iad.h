#pragma once

#include <memory>
#include <string>

#include "platform/ads/ad_service.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"

namespace Norvane::Plus {

// The interstitial: loaded once when the application starts and shown when the game-over screen
// opens, so at most once per run, at the first game over after it loaded.
class IAD : public platform::Component {
  public:
    static platform::Handle<IAD> IADs;

    int eventTimes = 0;
    std::string appId;
    std::string adUnitId;
    std::shared_ptr<platform::InterstitialAd> ad;

    static constexpr std::string_view kTypeName = "IAD";
    std::string_view typeName() const override { return kTypeName; }
    void awake() override;
    void start() override;
    void onDestroy() override;

    void RequestInterstitial();
    // Shows the interstitial when one is loaded and records the show once the card is on
    // screen; otherwise (none loaded, or the ad layer refused it) nothing.
    void ShowInterstitialAd();
    void NewEvent();

    // "loading", "loaded", "shown" or "failed" (for the driver).
    std::string stateName() const;
};

}  // namespace Norvane::Plus
