#pragma once

#include <memory>
#include <string>

#include "platform/ads/ad_service.h"
#include "platform/ads/house_ad_settings.h"

namespace platform {

class Resources;

// The built-in provider: the game's own banner, interstitial and rewarded cards, drawn from the
// templates "Ads/HouseBanner", "Ads/HouseInterstitial" and "Ads/HouseRewarded" on a layer above
// every screen (not on the screen stack). Loads complete after a short delay on the game clock,
// so the ready and not-ready paths of the game really happen. Nothing leaves the machine.
class HouseAdService : public AdService {
  public:
    // Reads its settings from "Settings/HouseAds" when first needed.
    explicit HouseAdService(Resources& resources);
    ~HouseAdService() override;

    void setSettings(const HouseAdSettings& settings);
    const HouseAdSettings& settings() const;

    void initialize(const std::string& appId) override;
    void mediationInitialize() override;
    void mediationSetUserConsent(bool consent) override;
    std::shared_ptr<BannerView> createBanner(const std::string& adUnitId, AdSize size,
                                             AdPosition position) override;
    std::shared_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId) override;
    std::shared_ptr<RewardedAd> createRewarded(const std::string& adUnitId) override;

    void beginFrame() override;
    void endFrame() override;
    double nextWakeSec() const override;
    bool busy() const override;
    std::string cardShowing() const override;
    bool failNextLoads(const std::string& format, int count) override;

    struct Core;

  private:
    std::shared_ptr<Core> core_;
};

}  // namespace platform
