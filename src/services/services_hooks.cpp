/*
 * Connects the app services to the engine: it registers their components by type and gives the
 * driver an "ads" command. The command either prints the JSON that describeAds gathers from the
 * live banner, interstitial and rewarded components, or asks the ad service to fail a number of
 * coming loads. Components that do not exist are reported as "none", so the query also works
 * before the scene has created them.
 */
#include "services/services_hooks.h"

#include <cmath>
#include <cstdlib>

#include "platform/ads/ad_service.h"
#include "platform/engine.h"
#include "platform/headless/driver.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/templates/component_registry.h"
#include "services/bad.h"
#include "services/banner_space.h"
#include "services/event_analytics_manager.h"
#include "services/iad.h"
#include "services/label_analytics_manager.h"
#include "services/rad.h"
#include "services/usage_record_switch.h"

namespace Norvane::Plus {

namespace {

// The banner component of the starting scene, found by type (it publishes no instance).
BAD* findBanner() {
    BAD* found = nullptr;
    platform::Engine::get().scene().root().visit([&](platform::Node& n) {
        // The visit goes on through the whole tree, so this test is what keeps the first match.
        if (!found) found = n.getComponent<BAD>();
    });
    return found;
}

}  // namespace

void registerServiceComponents(platform::ComponentRegistry& r) {
    r.add<BAD>();
    r.add<IAD>();
    r.add<RAD>();
    r.add<EventAnalyticsManager>();
    r.add<LabelAnalyticsManager>();
    r.add<UsageRecordSwitch>();
    r.add<BannerSpace>();
}

nlohmann::json describeAds() {
    nlohmann::json a = nlohmann::json::object();
    BAD* banner = findBanner();
    a["banner"] = banner && banner->bannerView ? "requested" : "none";
    a["interstitial"] = IAD::IADs ? IAD::IADs->stateName() : "none";
    a["rewarded"] = RAD::RADs ? RAD::RADs->stateName() : "none";
    // Rounded to hundredths: 3.456 becomes 345.6, then 346, then 3.46.
    a["retry_in"] = RAD::RADs ? std::round(RAD::RADs->retryInSec() * 100.0) / 100.0 : 0.0;
    const std::string card = platform::Engine::get().ads().cardShowing();
    // No card on screen is reported as null, not as an empty string.
    a["card"] = card.empty() ? nlohmann::json(nullptr) : nlohmann::json(card);
    return a;
}

void extendDriverForServices(platform::Driver& driver) {
    driver.addCommand("ads", [](const platform::Driver::Args& a, std::ostream& out) -> std::string {
        if (a.empty()) {
            out << describeAds().dump() << "\n";
            return "";
        }
        if (a.size() == 3 && a[0] == "fail") {
            char* end = nullptr;
            const long n = std::strtol(a[2].c_str(), &end, 10);
            // The whole argument must be a number: "12x" stops at the x and is refused, and the
            // empty text needs its own test because it would parse as 0. A number too large for
            // long is clamped by strtol and fails the upper limit. failNextLoads runs only once
            // these tests pass, and its refusal gives the same usage text.
            if (a[2].empty() || *end != 0 || n < 0 || n > 1000 ||
                !platform::Engine::get().ads().failNextLoads(a[1], static_cast<int>(n)))
                return "usage: ads fail banner|interstitial|rewarded N (0-1000)";
            return "";
        }
        return "usage: ads | ads fail FORMAT N";
    });
}

}  // namespace Norvane::Plus
