#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// An ad request. The game always sends an empty one: no keywords, no targeting, no extras.
struct AdRequest {};

// A banner's size in density-independent pixels.
struct AdSize {
    int widthDp = 320;
    int heightDp = 50;
    static AdSize Banner() { return {320, 50}; }
};

enum class AdPosition { Bottom };

// Where a loaded ad object stands.
enum class AdState { Idle, Loading, Loaded, Failed, Showing, Spent };
const char* adStateName(AdState state);

// Notifications of one ad object. Each reaches every handler subscribed to that object (also
// after a newer object replaced it in the game), always on the main thread.
struct AdEvents {
    std::vector<std::function<void()>> loaded;
    std::vector<std::function<void(const std::string& message)>> failedToLoad;
    std::vector<std::function<void()>> userEarnedReward;
    std::vector<std::function<void()>> closed;
};

// One ad of any format: loaded with a request, then (for full-screen formats) shown once.
class AdObject {
  public:
    virtual ~AdObject() = default;
    virtual void loadAd(const AdRequest& request) = 0;
    // True once loaded and ready to show; false again after it was shown.
    virtual bool isLoaded() const { return state_ == AdState::Loaded; }
    AdState state() const { return state_; }
    // Set by the provider as the ad goes through its life.
    void setState(AdState state) { state_ = state; }
    AdEvents& events() { return events_; }

  private:
    AdEvents events_;
    AdState state_ = AdState::Idle;
};

// A strip that shows itself once loaded and stays for the run.
class BannerView : public AdObject {};

// A full-screen advertisement; show returns at once, the card closes by itself or the player.
class InterstitialAd : public AdObject {
  public:
    virtual void show() = 0;
};

// A full-screen advertisement the player watches for a reward.
class RewardedAd : public AdObject {
  public:
    virtual void show() = 0;
    void subscribeLoaded(std::function<void()> fn) { events().loaded.push_back(std::move(fn)); }
    void subscribeUserEarnedReward(std::function<void()> fn) {
        events().userEarnedReward.push_back(std::move(fn));
    }
    void subscribeClosed(std::function<void()> fn) { events().closed.push_back(std::move(fn)); }
    void subscribeFailedToLoad(std::function<void(const std::string&)> fn) {
        events().failedToLoad.push_back(std::move(fn));
    }
};

// The advertising service as the game uses it: the SDK, its mediation adapter and the three
// formats. A phone build plugs a real network in behind this; the desktop and headless runs use
// the built-in house provider. Every call is recorded in the journal.
class AdService {
  public:
    virtual ~AdService() = default;
    // May be called by every component; later calls are harmless.
    virtual void initialize(const std::string& appId) = 0;
    virtual void mediationInitialize() = 0;
    virtual void mediationSetUserConsent(bool consent) = 0;
    AdRequest buildRequest() const { return {}; }
    virtual std::shared_ptr<BannerView> createBanner(const std::string& adUnitId, AdSize size,
                                                     AdPosition position) = 0;
    virtual std::shared_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId) = 0;
    virtual std::shared_ptr<RewardedAd> createRewarded(const std::string& adUnitId) = 0;

    // --- run by the engine every frame
    // Delivers the notifications raised since the last frame and handles the back key while a
    // full-screen card is up (it closes the card, and the game under it never sees it).
    virtual void beginFrame() = 0;
    // Keeps the ad layer drawn above every screen.
    virtual void endFrame() = 0;
    // Game time of the next thing due (a load completing), or a negative value.
    virtual double nextWakeSec() const = 0;
    // True while a card animates.
    virtual bool busy() const = 0;

    // What is on screen now: "interstitial", "rewarded" or "" (for the driver).
    virtual std::string cardShowing() const = 0;
    // Test hook of the driver: the next `count` loads of `format` ("banner", "interstitial",
    // "rewarded") fail. Returns false for an unknown format.
    virtual bool failNextLoads(const std::string& format, int count) = 0;
};

}  // namespace platform
