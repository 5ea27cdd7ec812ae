/*
 * Plays the part of an ad network with cards and banners built from local templates. The ad
 * objects handed out link weakly to one shared core, where loadAd queues a load with a due time on
 * the game clock. Each beginFrame completes the due loads, runs the notifications waiting in the
 * queue and lets an open card take the back key. Showing a loaded ad puts up a card, one at a
 * time, whose callbacks queue the reward and the closing for a later drain. The layer that holds
 * all of this is put back in its drawing order at both ends of the frame.
 */
#include "platform/ads/house_ad_service.h"

#include <algorithm>
#include <random>
#include <vector>

#include "platform/ads/house_ad_card.h"
#include "platform/core/journal.h"
#include "platform/core/log.h"
#include "platform/core/main_thread_queue.h"
#include "platform/core/random.h"
#include "platform/engine.h"
#include "platform/input/keys.h"
#include "platform/render/stage.h"
#include "platform/resources/resources.h"
#include "platform/scene/node.h"
#include "platform/templates/template_loader.h"
#include "platform/time/clock.h"

namespace platform {

const char* adStateName(AdState state) {
    switch (state) {
        case AdState::Idle:
            return "idle";
        case AdState::Loading:
            return "loading";
        case AdState::Loaded:
            return "loaded";
        case AdState::Failed:
            return "failed";
        case AdState::Showing:
            return "showing";
        case AdState::Spent:
            return "spent";
    }
    return "idle";
}

namespace {

constexpr const char* kLayerName = "AdLayer";
constexpr const char* kSettingsPath = "Settings/HouseAds";

// The values index failNextOf, so a format added here needs a slot there as well.
enum class Format { Banner, Interstitial, Rewarded };

// These words are also what failNextLoads accepts and what cardShowing returns, so changing one
// changes the driver's interface along with the journal.
const char* formatName(Format f) {
    switch (f) {
        case Format::Banner:
            return "banner";
        case Format::Interstitial:
            return "interstitial";
        case Format::Rewarded:
            return "rewarded";
    }
    return "banner";
}

void record(const char* call, nlohmann::json fields = nlohmann::json::object()) {
    fields["call"] = call;
    journal().record("ad", std::move(fields));
}

}  // namespace

// The provider's state, shared with the ad objects it hands out (they hold it weakly, so an ad
// kept past the engine does nothing instead of touching freed memory).
struct HouseAdService::Core {
    explicit Core(Resources& r) : resources(r) {}

    // The weak reference lets the game drop an ad while it loads; the entry then stays until its
    // due time and is discarded.
    struct PendingLoad {
        std::weak_ptr<AdObject> ad;
        Format format;
        double dueSec;
    };

    Resources& resources;
    bool settingsRead = false;
    HouseAdSettings settingsValue;
    MainThreadQueue queue;
    std::vector<PendingLoad> loads;
    int failNext = -1;              // -1: not yet taken from the settings
    int failNextOf[3] = {0, 0, 0};  // by format, set by the driver
    std::mt19937_64 failDraws{0};
    bool drawsSeeded = false;
    Handle<Node> layer;
    Handle<Node> card;
    Handle<HouseAdCard> cardComponent;
    std::string cardKind;
    // The ad on screen is kept alive by its card: the game may already hold its successor.
    std::shared_ptr<AdObject> cardAd;

    // Reads the resource on first use only. After setSettings the flag is already up, so the
    // resource is not read over the values given there.
    const HouseAdSettings& settings() {
        if (!settingsRead) {
            settingsRead = true;
            settingsValue = HouseAdSettings::fromJson(resources.json(kSettingsPath), kSettingsPath);
        }
        return settingsValue;
    }

    double now() const { return Engine::exists() ? Engine::get().clock().gameTimeSec() : 0.0; }

    // The result is decided when the load falls due, not here. With a delay of 1.5 s, a request at
    // 10.0 completes in the first beginFrame at or after 11.5.
    void startLoad(const std::shared_ptr<AdObject>& ad, Format format) {
        const HouseAdSettings& s = settings();
        const double delay = format == Format::Banner         ? s.bannerLoadSec
                             : format == Format::Interstitial ? s.interstitialLoadSec
                                                              : s.rewardedLoadSec;
        ad->setState(AdState::Loading);
        record("load", {{"format", formatName(format)}});
        loads.push_back({ad, format, now() + delay});
    }

    // Decides one load and uses up what it consults, so call it once per completed load. The
    // driver's count for the format goes first, then the settings' count shared by all formats,
    // then the random rate. With one driver failure set for banners and failFirstLoads at 2, three
    // banner loads in a row fail before the rate matters.
    bool drawFailure(Format format) {
        const HouseAdSettings& s = settings();
        if (int& n = failNextOf[static_cast<int>(format)]; n > 0) {
            --n;
            return true;
        }
        if (failNext < 0) failNext = s.failFirstLoads;
        if (failNext > 0) {
            --failNext;
            return true;
        }
        if (s.failureRate <= 0) return false;
        if (!drawsSeeded && Engine::exists()) {
            // Its own generator, seeded from the run's seed: failures repeat with --seed and
            // the game's own draws (the pieces) stay where they were.
            failDraws.seed(Engine::get().random().seed() ^ 0x6164736c6f616473ULL);
            drawsSeeded = true;
        }
        // The draw lies in [0, 1), so a rate of 1 fails every load that gets this far.
        return std::uniform_real_distribution<double>(0.0, 1.0)(failDraws) < s.failureRate;
    }

    template <class... Args>
    void post(const std::vector<std::function<void(Args...)>>& handlers, Args... args) {
        // The handler and its arguments are copied into the queued call, so it still works if the
        // ad or the message is gone by the drain. Handlers subscribed after this point miss this
        // notification.
        for (const auto& h : handlers) queue.post([h, args...] { h(args...); });
    }

    void completeDueLoads() {
        const double t = now();
        std::vector<PendingLoad> due;
        // Loads due exactly now count as due. At t = 5, loads due at 4, 6 and 5 leave 6 waiting
        // and complete 4 and 5, in the order they were requested.
        auto split = std::stable_partition(loads.begin(), loads.end(),
                                           [t](const PendingLoad& p) { return p.dueSec > t; });
        due.assign(split, loads.end());
        loads.erase(split, loads.end());
        for (auto& p : due) {
            auto ad = p.ad.lock();
            // Calling loadAd twice before the first completes queues two entries; the first to
            // fall due settles the ad and the second is skipped here.
            if (!ad || ad->state() != AdState::Loading) continue;
            if (drawFailure(p.format)) {
                ad->setState(AdState::Failed);
                const std::string message = "no house ad to fill this request";
                record("load_failed", {{"format", formatName(p.format)}, {"message", message}});
                post<const std::string&>(ad->events().failedToLoad, message);
                continue;
            }
            ad->setState(AdState::Loaded);
            record("loaded", {{"format", formatName(p.format)}});
            // A banner needs no show call: it goes on screen as it loads, and its state stays
            // Loaded.
            if (p.format == Format::Banner) showBanner();
            post<>(ad->events().loaded);
        }
    }

    // Anchors at opposite corners with no size difference stretch the layer over the whole canvas.
    // It is made on demand and made again if the old node is gone; the result is nullptr while
    // there is no canvas.
    Node* ensureLayer() {
        if (Node* l = layer.get()) return l;
        Node* canvas = findCanvas();
        if (!canvas) return nullptr;
        auto node = std::make_unique<Node>(kLayerName);
        node->rect().anchorMin = {0, 0};
        node->rect().anchorMax = {1, 1};
        node->rect().sizeDelta = {0, 0};
        Node* l = canvas->addChild(std::move(node));
        layer = Handle<Node>(l);
        return l;
    }

    // Above every screen; with only the banner up, beneath the panels named in the settings
    // while they sit at the top.
    void keepLayerOnTop() {
        Node* l = layer.get();
        if (!l || !l->parent()) return;
        const auto& siblings = l->parent()->children();
        // Start from the last place and step down once for each listed panel found at the top.
        // With Menu, the layer and a listed Settings, target goes from 2 to 1: Settings stays
        // above the banner, and Menu ends the search. With a card up the layer takes the last
        // place regardless.
        int target = static_cast<int>(siblings.size()) - 1;
        if (!card) {
            const auto& beneath = settings().bannerBeneath;
            for (int i = static_cast<int>(siblings.size()) - 1; i >= 0; --i) {
                const Node* n = siblings[static_cast<size_t>(i)].get();
                if (n == l) continue;
                if (std::find(beneath.begin(), beneath.end(), n->name()) == beneath.end()) break;
                --target;
            }
        }
        if (l->siblingIndex() != target) l->setSiblingIndex(target);
    }

    Node* instantiate(const std::string& path) {
        Node* l = ensureLayer();
        if (!l) {
            logError("house ads: no UI root to show " + path + " on");
            return nullptr;
        }
        auto tree = TemplateLoader(resources).instantiate(path);
        if (!tree) return nullptr;
        Node* n = l->addChild(std::move(tree));
        keepLayerOnTop();
        return n;
    }

    void showBanner() {
        Node* banner = instantiate("Ads/HouseBanner");
        if (!banner) return;
        // Cards are drawn after the banner, so a card covers it.
        banner->setSiblingIndex(0);
        if (auto* b = banner->getComponent<HouseAdBanner>())
            b->rotateSec = static_cast<float>(settings().bannerRotateSec);
    }

    // Needs a loaded ad and a free screen. The journal gets the call before either check, so
    // refused shows appear there too. An ad refused because another card is up stays Loaded and
    // can be shown later.
    void show(const std::shared_ptr<AdObject>& ad, Format format, const std::weak_ptr<Core>& self) {
        record("show", {{"format", formatName(format)}});
        if (ad->state() != AdState::Loaded) {
            logWarning(std::string("house ads: show called on a ") + formatName(format) +
                       " ad that is " + adStateName(ad->state()));
            return;
        }
        if (card) {
            logWarning("house ads: a card is already on screen; this one is not shown");
            return;
        }
        const bool rewarded = format == Format::Rewarded;
        Node* n = instantiate(rewarded ? "Ads/HouseRewarded" : "Ads/HouseInterstitial");
        // From here isLoaded answers false, so the same ad cannot be shown a second time without
        // another load.
        ad->setState(AdState::Showing);
        auto* c = n ? n->getComponent<HouseAdCard>() : nullptr;
        if (!c) {
            // Nothing could be drawn: the ad is over at once, with no reward.
            if (n) n->destroy();
            ad->setState(AdState::Spent);
            record("closed", {{"format", formatName(format)}, {"rewarded", false}});
            // The game still hears of the closing, so whatever it resumes from that notification
            // is not left waiting.
            post<>(ad->events().closed);
            return;
        }
        const HouseAdSettings& s = settings();
        c->kind = rewarded ? HouseAdCard::Kind::Rewarded : HouseAdCard::Kind::Interstitial;
        c->closeAfterSec = static_cast<float>(s.interstitialCloseAfterSec);
        c->watchSec = static_cast<float>(s.rewardedWatchSec);
        c->doneHoldSec = static_cast<float>(s.rewardedDoneHoldSec);
        std::weak_ptr<AdObject> weakAd = ad;
        // The callbacks live in the card, so they hold weak references and keep neither the core
        // nor the ad alive. The reward is queued, not delivered from inside the card's own call.
        c->onEarned = [self, weakAd] {
            auto core = self.lock();
            auto a = weakAd.lock();
            if (!core || !a) return;
            record("reward", {{"format", "rewarded"}});
            core->post<>(a->events().userEarnedReward);
        };
        c->onClosed = [self, weakAd, format](bool earned) {
            auto core = self.lock();
            if (!core) return;
            // Lock the ad before closeCard, which drops cardAd: that may be the last strong
            // reference, and the ad's closed handlers are still needed below.
            auto a = weakAd.lock();
            core->closeCard();
            if (!a) return;
            a->setState(AdState::Spent);
            record("closed", {{"format", formatName(format)}, {"rewarded", earned}});
            core->post<>(a->events().closed);
        };
        // Recorded only once the card is complete. The layer was placed while this handle was
        // still empty, so it rises above the listed panels at the next keepLayerOnTop.
        card = Handle<Node>(n);
        cardComponent = Handle<HouseAdCard>(c);
        cardKind = formatName(format);
        cardAd = ad;
    }

    // Clears the four card fields together, so the next show finds the screen free. With no card
    // up it changes nothing.
    void closeCard() {
        if (Node* n = card.get()) n->destroy();
        card.reset();
        cardComponent.reset();
        cardKind.clear();
        cardAd.reset();
    }
};

namespace {

using Core = HouseAdService::Core;

// What the three formats share: the provider reached through a weak reference (an ad kept past
// the engine does nothing) and a weak reference to the ad itself, for the pending load.
struct AdLink {
    std::weak_ptr<Core> core;
    std::weak_ptr<AdObject> self;
    Format format;

    // Both references are held for the length of the call, so neither the core nor the ad can
    // vanish halfway through it.
    void load() const {
        auto c = core.lock();
        auto s = self.lock();
        if (c && s) c->startLoad(s, format);
    }
    bool loaded(const AdObject& ad) const {
        const bool yes = ad.state() == AdState::Loaded;
        record("is_loaded", {{"format", formatName(format)}, {"loaded", yes}});
        return yes;
    }
    void show() const {
        auto c = core.lock();
        auto s = self.lock();
        if (c && s) c->show(s, format, core);
    }
};

// Keeps the base isLoaded, so asking a banner leaves no journal entry, unlike the two full-screen
// formats.
class HouseBanner final : public BannerView {
  public:
    AdLink link;
    void loadAd(const AdRequest&) override { link.load(); }
};

class HouseInterstitial final : public InterstitialAd {
  public:
    AdLink link;
    void loadAd(const AdRequest&) override { link.load(); }
    bool isLoaded() const override { return link.loaded(*this); }
    void show() override { link.show(); }
};

class HouseRewarded final : public RewardedAd {
  public:
    AdLink link;
    void loadAd(const AdRequest&) override { link.load(); }
    bool isLoaded() const override { return link.loaded(*this); }
    void show() override { link.show(); }
};

template <class T>
std::shared_ptr<T> makeAd(const std::shared_ptr<Core>& core, Format format) {
    auto ad = std::make_shared<T>();
    // The link needs a weak reference to the ad itself, which exists only once make_shared has
    // returned. Until it is filled in, load and show do nothing.
    ad->link = AdLink{core, ad, format};
    return ad;
}

}  // namespace

HouseAdService::HouseAdService(Resources& resources) : core_(std::make_shared<Core>(resources)) {}

// Lets go of the core's lasting strong reference; ads still held by the game then fail to lock it
// and do nothing.
HouseAdService::~HouseAdService() = default;

// Replaces the settings and restarts the failFirstLoads count. Failures set by the driver stay,
// and loads already queued keep their due times.
void HouseAdService::setSettings(const HouseAdSettings& settings) {
    core_->settingsRead = true;
    core_->settingsValue = settings;
    core_->failNext = -1;
}

const HouseAdSettings& HouseAdService::settings() const {
    return core_->settings();
}

// There is no SDK to start, so this and the two mediation calls only write to the journal and may
// be repeated.
void HouseAdService::initialize(const std::string& appId) {
    record("initialize", {{"appId", appId}});
}

void HouseAdService::mediationInitialize() {
    record("mediation_initialize");
}

void HouseAdService::mediationSetUserConsent(bool consent) {
    record("mediation_consent", {{"consent", consent}});
}

// The position is ignored because the enum has a single value, which the journal entry spells out.
std::shared_ptr<BannerView> HouseAdService::createBanner(const std::string& adUnitId, AdSize size,
                                                         AdPosition) {
    record("create", {{"format", "banner"},
                      {"unit", adUnitId},
                      {"size", {size.widthDp, size.heightDp}},
                      {"position", "bottom"}});
    return makeAd<HouseBanner>(core_, Format::Banner);
}

std::shared_ptr<InterstitialAd> HouseAdService::createInterstitial(const std::string& adUnitId) {
    record("create", {{"format", "interstitial"}, {"unit", adUnitId}});
    return makeAd<HouseInterstitial>(core_, Format::Interstitial);
}

std::shared_ptr<RewardedAd> HouseAdService::createRewarded(const std::string& adUnitId) {
    record("create", {{"format", "rewarded"}, {"unit", adUnitId}});
    return makeAd<HouseRewarded>(core_, Format::Rewarded);
}

// Loads complete before the drain, so their handlers can run in the same frame. A closing caused
// by the back key below is queued after the drain and reaches the game on the next frame.
void HouseAdService::beginFrame() {
    core_->completeDueLoads();
    core_->queue.drain();
    if (HouseAdCard* c = core_->cardComponent.get()) {
        Keys& keys = Engine::get().keys();
        if (keys.wentDown("escape")) {
            // The back key belongs to the card, as on a phone: the screen under it never hears
            // it, and a card that cannot close yet simply stays.
            keys.consume("escape");
            c->OnAdCloseButtonPressed();
        }
    }
    core_->keepLayerOnTop();
}

// Screens added to the canvas during the frame land above the layer, so its place is restored once
// more.
void HouseAdService::endFrame() {
    core_->keepLayerOnTop();
}

// A load whose ad has been dropped still counts until it falls due.
double HouseAdService::nextWakeSec() const {
    double next = -1.0;
    for (auto& p : core_->loads)
        if (next < 0 || p.dueSec < next) next = p.dueSec;
    return next;
}

// True for as long as a card is up, moving or not, and while notifications wait for the next
// beginFrame to deliver them.
bool HouseAdService::busy() const {
    return static_cast<bool>(core_->card) || !core_->queue.empty();
}

std::string HouseAdService::cardShowing() const {
    // The handle decides, not the text: if the card's node was destroyed along with its canvas,
    // cardKind may still be filled.
    return core_->card ? core_->cardKind : "";
}

bool HouseAdService::failNextLoads(const std::string& format, int count) {
    for (Format f : {Format::Banner, Format::Interstitial, Format::Rewarded})
        if (format == formatName(f)) {
            // The count replaces the earlier one, so 3 followed by 1 leaves 1, and a negative
            // count clears it. It is used as loads complete, so one already under way can fail
            // too.
            core_->failNextOf[static_cast<int>(f)] = std::max(0, count);
            return true;
        }
    return false;
}

}  // namespace platform
