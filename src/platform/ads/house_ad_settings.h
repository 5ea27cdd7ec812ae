#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace platform {

// How the built-in house provider behaves: how long its loads take on the game clock, how long
// its cards hold the player, and an optional failure rate for tests ("Settings/HouseAds").
struct HouseAdSettings {
    double bannerLoadSec = 0.5;
    double interstitialLoadSec = 1.5;
    double rewardedLoadSec = 2.0;
    double interstitialCloseAfterSec = 2.0;  // the close button wakes up after this
    double rewardedWatchSec = 5.0;           // the progress ring runs this long
    double rewardedDoneHoldSec = 1.2;        // the "done" face stays this long, then closes
    double bannerRotateSec = 8.0;            // one tip after the other
    double failureRate = 0.0;                // share of loads that fail, 0 to 1
    int failFirstLoads = 0;                  // the first N loads of the run fail
    // Panels of the starting scene that bring themselves above every screen (the settings,
    // the language popup): the banner stays beneath them while they are on top, so it never
    // covers their buttons. Cards always go above everything.
    std::vector<std::string> bannerBeneath;

    // Reads the fields present in `json`; a missing or malformed field keeps its default and
    // is logged with `file`.
    static HouseAdSettings fromJson(const nlohmann::json* json, const std::string& file);
};

}  // namespace platform
