/*
 * Starts the label service with the key and channel from the deployment settings and forwards
 * label events to it. Event is static and uses no member state, so callers such as AppButton need
 * no instance.
 */
#include "services/label_analytics_manager.h"

#include "platform/analytics/analytics_services.h"
#include "platform/core/log.h"
#include "platform/engine.h"
#include "services/deployment_settings.h"

namespace Norvane::Plus {

void LabelAnalyticsManager::start() {
    auto& labels = platform::Engine::get().analytics().labels();
    labels.start(deploymentSetting("analytics", "labelAppKey", "local"),
                 deploymentSetting("analytics", "channel", "desktop"));
    labels.setLogEnabled(false);
}

void LabelAnalyticsManager::Event(const std::string& name, const std::string& level) {
    platform::logInfo(name);
    platform::logInfo(level);
    platform::Engine::get().analytics().labels().event(name, level);
}

}  // namespace Norvane::Plus
