/*
 * Applies the player's recording choice, then sets up the event service once its dependency check
 * answers. start hands the check a callback, and onDependencies stores the status and configures
 * the service only if it is available. eventServiceInitialized is set as the last step, so it
 * stays false after a failed check or when an earlier step throws.
 */
#include "services/event_analytics_manager.h"

#include <exception>

#include "platform/analytics/usage_record.h"
#include "platform/core/log.h"
#include "platform/engine.h"
#include "platform/services/app_services.h"
#include "services/deployment_settings.h"
#include "services/usage_record_switch.h"

namespace Norvane::Plus {

void EventAnalyticsManager::start() {
    // The player's choice holds from the first event of the run.
    platform::Engine::get().analytics().record().setEnabled(UsageRecordSwitch::isRecordOn());
    // The handle lets the callback do nothing if this component no longer exists when the answer
    // comes.
    platform::Handle<EventAnalyticsManager> self(this);
    platform::Engine::get().analytics().events().checkAndFixDependencies(
        [self](platform::DependencyStatus status) {
            if (EventAnalyticsManager* m = self.get()) m->onDependencies(status);
        });
}

void EventAnalyticsManager::onDependencies(platform::DependencyStatus status) {
    dependencyStatus = status;
    if (status != platform::DependencyStatus::Available) {
        platform::logError("Could not resolve all event service dependencies: " +
                           std::to_string(static_cast<int>(status)));
        return;
    }
    auto& events = platform::Engine::get().analytics().events();
    events.setAnalyticsCollectionEnabled(true);
    events.setUserProperty("sign_up_method",
                           deploymentSetting("analytics", "signUpMethod", "local"));
    events.setUserId(GetDeviceID());
    eventServiceInitialized = true;
}

std::string EventAnalyticsManager::GetDeviceID() {
    auto& app = platform::Engine::get().app();
    try {
        return app.deviceUniqueId();
    } catch (const std::exception&) {
        // An exception from this second ask is not caught here and goes on to the caller.
        return app.deviceUniqueId();
    }
}

}  // namespace Norvane::Plus
