/*
 * Overlays values from a JSON document on the built-in defaults, one field at a time, so a bad
 * value costs only that field. The numeric fields share one range check, which either replaces the
 * default or logs and leaves it. A null document gives the defaults silently, a non-object one
 * gives them with a warning.
 */
#include "platform/ads/house_ad_settings.h"

#include <cmath>

#include "platform/core/log.h"

namespace platform {
namespace {

void readSeconds(const nlohmann::json& j, const char* key, double& out, double max,
                 const std::string& file) {
    auto it = j.find(key);
    if (it == j.end()) return;
    // The type test comes first because get<double>() throws on a string or another non-number.
    if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0 ||
        it->get<double>() > max) {
        logWarning(file + ": \"" + key + "\" must be a number from 0 to " +
                   std::to_string(static_cast<int>(max)) + "; keeping " + std::to_string(out));
        return;
    }
    out = it->get<double>();
}

}  // namespace

HouseAdSettings HouseAdSettings::fromJson(const nlohmann::json* json, const std::string& file) {
    HouseAdSettings s;
    if (!json) return s;
    if (!json->is_object()) {
        logWarning(file + ": expected an object; the house ads keep their defaults");
        return s;
    }
    readSeconds(*json, "bannerLoadSec", s.bannerLoadSec, 600, file);
    readSeconds(*json, "interstitialLoadSec", s.interstitialLoadSec, 600, file);
    readSeconds(*json, "rewardedLoadSec", s.rewardedLoadSec, 600, file);
    readSeconds(*json, "interstitialCloseAfterSec", s.interstitialCloseAfterSec, 60, file);
    readSeconds(*json, "rewardedWatchSec", s.rewardedWatchSec, 60, file);
    readSeconds(*json, "rewardedDoneHoldSec", s.rewardedDoneHoldSec, 60, file);
    readSeconds(*json, "bannerRotateSec", s.bannerRotateSec, 600, file);
    // The range check lets 0 through, so 0 or 0.4 is raised to 1 here without a warning.
    if (s.bannerRotateSec < 1) s.bannerRotateSec = 1;
    readSeconds(*json, "failureRate", s.failureRate, 1, file);
    // The reader works on doubles, so the count passes through one; the cast drops a fraction, 2.9
    // becoming 2.
    double first = s.failFirstLoads;
    readSeconds(*json, "failFirstLoads", first, 1000, file);
    s.failFirstLoads = static_cast<int>(first);
    if (auto it = json->find("bannerBeneath"); it != json->end()) {
        if (it->is_array()) {
            // Entries that are not strings are skipped silently.
            for (const auto& name : *it)
                if (name.is_string()) s.bannerBeneath.push_back(name.get<std::string>());
        } else {
            logWarning(file + ": \"bannerBeneath\" must be a list of node names");
        }
    }
    return s;
}

}  // namespace platform
