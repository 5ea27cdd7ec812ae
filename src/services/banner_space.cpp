/*
 * Hides its node at start by the same screen test the banner request uses, so both follow one
 * rule.
 */
#include "services/banner_space.h"

#include "platform/engine.h"
#include "platform/scene/node.h"
#include "platform/services/app_services.h"
#include "services/bad.h"

namespace Norvane::Plus {

void BannerSpace::start() {
    if (BAD::screenWantsBanner(platform::Engine::get().app().screenSize())) node().setActive(false);
}

}  // namespace Norvane::Plus
