/*
 * Keeps analytics calls on this machine: each call leaves a journal entry, while events and labels
 * also become timed lines in the usage record, told apart by their "service" key. Both services
 * write to the one record that AnalyticsServices owns, but they treat a failed write differently:
 * an event throws, a label is dropped. The dependency answer waits in the shared queue until
 * beginFrame drains it.
 */
#include "platform/analytics/local_analytics.h"

#include <stdexcept>

#include "platform/analytics/usage_record.h"
#include "platform/core/journal.h"
#include "platform/engine.h"
#include "platform/services/app_services.h"

namespace platform {
namespace {

// Gives "" while no engine exists, so an event logged that early is still recorded, with an empty
// time.
std::string nowText() {
    return Engine::exists() ? Engine::get().app().now().iso() : "";
}

}  // namespace

// The services hold references to the queue and the record, so both must be declared before them
// in the class: members are built in that order and destroyed in reverse.
AnalyticsServices::AnalyticsServices(const std::string& recordFile)
    : record_(std::make_unique<UsageRecord>(recordFile)),
      events_(std::make_unique<LocalEventAnalytics>(*record_, queue_)),
      labels_(std::make_unique<LocalLabelAnalytics>(*record_)) {}

// Defined here because the header only forward-declares UsageRecord, and unique_ptr needs the
// complete type to delete it.
AnalyticsServices::~AnalyticsServices() = default;

void LocalEventAnalytics::checkAndFixDependencies(std::function<void(DependencyStatus)> done) {
    journal().record("analytics", {{"call", "check_dependencies"}});
    // Nothing to fetch or fix on this machine; the answer still comes the way a service's
    // would: on the main thread, at the next frame.
    queue_.post([done] {
        if (done) done(DependencyStatus::Available);
    });
}

void LocalEventAnalytics::setAnalyticsCollectionEnabled(bool enabled) {
    journal().record("analytics", {{"call", "collection"}, {"enabled", enabled}});
}

void LocalEventAnalytics::setUserProperty(const std::string& name, const std::string& value) {
    journal().record("analytics", {{"call", "user_property"}, {"name", name}, {"value", value}});
}

// The id is kept for later events; lines already written do not gain it.
void LocalEventAnalytics::setUserId(const std::string& id) {
    userId_ = id;
    journal().record("analytics", {{"call", "user_id"}, {"id", id}});
}

void LocalEventAnalytics::logEvent(const std::string& name, const std::string& parameterName,
                                   double parameterValue) {
    // Journaled before the write, so the journal holds the event even when the call then throws.
    journal().record("event",
                     {{"name", name}, {"param", parameterName}, {"value", parameterValue}});
    nlohmann::json line = {{"time", nowText()},
                           {"service", "event"},
                           {"name", name},
                           {"param", parameterName},
                           {"value", parameterValue}};
    if (!userId_.empty()) line["user"] = userId_;
    // A switched-off record or one without a file also returns "", so neither makes an event
    // throw.
    if (std::string problem = record_.append(line); !problem.empty())
        throw std::runtime_error("the event " + name + " was not recorded: " + problem);
}

void LocalLabelAnalytics::start(const std::string& appKey, const std::string& channel) {
    channel_ = channel;
    journal().record("label_start", {{"appKey", appKey}, {"channel", channel}});
}

void LocalLabelAnalytics::setLogEnabled(bool enabled) {
    journal().record("label_log", {{"enabled", enabled}});
}

void LocalLabelAnalytics::event(const std::string& eventId, const std::string& label) {
    journal().record("label", {{"event", eventId}, {"label", label}});
    // The label service's own failures are not observed by the game.
    (void)record_.append({{"time", nowText()},
                          {"service", "label"},
                          {"channel", channel_},
                          {"event", eventId},
                          {"label", label}});
}

}  // namespace platform
