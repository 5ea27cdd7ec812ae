#pragma once

#include <memory>
#include <string>

#include "platform/ads/ad_service.h"
#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace Norvane::Plus {

// The banner: requested once when the application starts, on tall screens only, and left on
// screen for the whole run.
class BAD : public platform::Component {
  public:
    std::string appId;
    std::string adUnitId;
    std::shared_ptr<platform::BannerView> bannerView;
    platform::AdSize adSize;

    static constexpr std::string_view kTypeName = "BAD";
    std::string_view typeName() const override { return kTypeName; }
    void awake() override;
    void start() override;
    void RequestBanner();

    // Height over width as a 32-bit float, at least 1.7: only a smaller ratio prevents it.
    static bool screenWantsBanner(platform::Vec2 screenSize);
};

}  // namespace Norvane::Plus
