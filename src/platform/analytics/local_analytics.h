#pragma once

#include "platform/analytics/analytics_services.h"

namespace platform {

class UsageRecord;

// The event service of this game: each event becomes a line of the local usage record. It
// refuses an event (throws) when the record cannot be written, as a network service refuses
// one it cannot take.
class LocalEventAnalytics : public EventAnalytics {
  public:
    LocalEventAnalytics(UsageRecord& record, MainThreadQueue& queue)
        : record_(record), queue_(queue) {}
    void checkAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    void setAnalyticsCollectionEnabled(bool enabled) override;
    void setUserProperty(const std::string& name, const std::string& value) override;
    void setUserId(const std::string& id) override;
    void logEvent(const std::string& name, const std::string& parameterName,
                  double parameterValue) override;

  private:
    UsageRecord& record_;
    MainThreadQueue& queue_;
    std::string userId_;
};

// The label service of this game: label events become lines of the same usage record.
class LocalLabelAnalytics : public LabelAnalytics {
  public:
    explicit LocalLabelAnalytics(UsageRecord& record) : record_(record) {}
    void start(const std::string& appKey, const std::string& channel) override;
    void setLogEnabled(bool enabled) override;
    void event(const std::string& eventId, const std::string& label) override;

  private:
    UsageRecord& record_;
    std::string channel_;
};

}  // namespace platform
