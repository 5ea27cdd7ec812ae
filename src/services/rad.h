#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ads/ad_service.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"

namespace Norvane::Plus {

// The rewarded ad that empties a full trash. One ad loads while the previous one is on screen;
// a load that fails is tried again after 2, 4, 8 ... seconds (at most a minute), so a full
// trash is never left without an offer for the rest of the run.
class RAD : public platform::Component {
  public:
    static platform::Handle<RAD> RADs;

    std::shared_ptr<platform::RewardedAd> rewardedAd;
    int eventTimes = 0;
    std::string appId;
    std::string adUnitId;

    // The longest wait before a failed load is tried again.
    static constexpr double kMaxRetrySec = 60.0;

    static constexpr std::string_view kTypeName = "RAD";
    std::string_view typeName() const override { return kTypeName; }
    void awake() override;
    void start() override;
    void onDestroy() override;

    void CreateAndLoadRewardedAd();
    // Shows the rewarded ad when one is loaded (the next one starts loading at once); returns
    // whether it was shown. Otherwise logs "Reward based video ad is not ready yet".
    bool ShowRewardBasedVideo();
    bool isRewardedAdLoaded() const;

    void HandleRewardedAdLoaded();
    void HandleUserEarnedReward();
    void HandleRewardedAdClosed();
    void HandleRewardedAdFailedToLoad(const std::string& message);
    void NewEvent();

    // What the trash of the play screen does (it lives above this folder, so the play layer
    // sets these): refresh its icon when an ad finished loading (ExtraManager.Aniplay), and
    // empty itself when the reward was earned (its count and gauge to 0). Either may be empty.
    static std::function<void()> OnRewardedAdLoaded;
    static std::function<void()> OnTrashEmptiedByReward;

    // The wait before the n-th consecutive failed load is retried: 2, 4, 8 ... 60 s.
    static double retryDelaySec(int consecutiveFailures);
    // Seconds until the pending retry, or 0 when none is pending.
    double retryInSec() const;
    int consecutiveFailures() const { return failures_; }
    // "loading", "loaded", "showing" or "failed" (for the driver).
    std::string stateName() const;

  private:
    int failures_ = 0;
    double retryAtSec_ = -1.0;
    bool showing_ = false;
};

}  // namespace Norvane::Plus
