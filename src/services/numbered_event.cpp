/*
 * Sends an analytics event whose name carries a running number, and reports to the label service
 * when that fails.
 */
#include "services/numbered_event.h"

#include <exception>

#include "platform/analytics/analytics_services.h"
#include "platform/core/log.h"
#include "platform/core/prefs_store.h"
#include "platform/engine.h"
#include "services/deployment_settings.h"
#include "services/label_analytics_manager.h"

namespace Norvane::Plus {

namespace {

// The fall-back report of an event the event service refused.
void reportRefusal(const std::string& message) {
    platform::logWarning(
        deploymentSetting("analytics", "fallbackLine", "event service refused an event"));
    LabelAnalyticsManager::Event(
        deploymentSetting("analytics", "fallbackEventId", "EventServiceError"), message);
}

}  // namespace

void sendNumberedEvent(const NumberedEvent& kind, int& eventTimes) {
    const std::string name = kind.prefix + std::to_string(eventTimes);
    // Raised before the send, so a refused event uses up its number: with eventTimes at 3 the name
    // is Start3 and the count becomes 4 either way.
    ++eventTimes;
    auto& engine = platform::Engine::get();
    // The counter is stored inside the same block, so an exception from setInt is reported like a
    // refusal.
    try {
        engine.analytics().events().logEvent(name, name, kind.parameterValue);
        engine.prefs().setInt(kind.counterKey, eventTimes);
    } catch (const std::exception& e) {
        reportRefusal(e.what());
    } catch (...) {
        reportRefusal("unknown error");
    }
}

}  // namespace Norvane::Plus
