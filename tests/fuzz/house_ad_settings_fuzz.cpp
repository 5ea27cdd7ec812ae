// Fuzz target for the house ad provider's settings reader: any bytes, parsed as JSON, must give
// settings within their bounds (or the defaults) and never crash.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/ads/house_ad_settings.h"
#include "platform/core/journal.h"
#include "platform/core/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::setLogEchoToStderr(false);
    const nlohmann::json j = nlohmann::json::parse(data, data + size, nullptr, false);
    const platform::HouseAdSettings s =
        platform::HouseAdSettings::fromJson(j.is_discarded() ? nullptr : &j, "fuzz");
    for (double v :
         {s.bannerLoadSec, s.interstitialLoadSec, s.rewardedLoadSec, s.interstitialCloseAfterSec,
          s.rewardedWatchSec, s.rewardedDoneHoldSec, s.bannerRotateSec})
        if (!std::isfinite(v) || v < 0 || v > 600) std::abort();
    if (s.failureRate < 0 || s.failureRate > 1 || s.failFirstLoads < 0) std::abort();
    platform::journal().clear();
    return 0;
}
