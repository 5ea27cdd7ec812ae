/*
 * Requests a bottom banner at start if the screen is tall enough. awake reads the ids that start
 * and RequestBanner use, so it has to run first. The ad service is initialised even where no
 * banner follows.
 */
#include "services/bad.h"

#include "platform/engine.h"
#include "platform/services/app_services.h"
#include "services/deployment_settings.h"

namespace Norvane::Plus {

bool BAD::screenWantsBanner(platform::Vec2 screen) {
    if (screen.x <= 0 || screen.y <= 0) return false;
    // A screen 1080 wide and 1920 high gives about 1.78 and gets a banner; 768 by 1024 gives about
    // 1.33 and does not.
    const float ratio = static_cast<float>(screen.y) / static_cast<float>(screen.x);
    return !(ratio < 1.7f);
}

void BAD::awake() {
    appId = deploymentSetting("ads", "appId");
    adUnitId = deploymentSetting("ads", "bannerUnitId");
}

void BAD::start() {
    auto& engine = platform::Engine::get();
    engine.ads().initialize(appId);
    if (!screenWantsBanner(engine.app().screenSize())) return;
    engine.ads().mediationInitialize();
    engine.ads().mediationSetUserConsent(true);
    adSize = platform::AdSize::Banner();
    RequestBanner();
}

void BAD::RequestBanner() {
    auto& ads = platform::Engine::get().ads();
    bannerView = ads.createBanner(adUnitId, adSize, platform::AdPosition::Bottom);
    bannerView->loadAd(ads.buildRequest());
}

}  // namespace Norvane::Plus
