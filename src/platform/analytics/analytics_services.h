#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/main_thread_queue.h"

namespace platform {

class UsageRecord;

// The event service's answer to its dependency check (0 = available).
enum class DependencyStatus : int { Available = 0, UnavailableOther = 7 };

// The main analytics service: numbered events with one parameter. logEvent may throw
// std::exception when the service refuses an event; the game catches it.
class EventAnalytics {
  public:
    virtual ~EventAnalytics() = default;
    // Asynchronous; the answer arrives on the main thread.
    virtual void checkAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    virtual void setAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void setUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void setUserId(const std::string& id) = 0;
    virtual void logEvent(const std::string& name, const std::string& parameterName,
                          double parameterValue) = 0;
};

// The second analytics service: events with a text label. Its failures are not observed.
class LabelAnalytics {
  public:
    virtual ~LabelAnalytics() = default;
    virtual void start(const std::string& appKey, const std::string& channel) = 0;
    virtual void setLogEnabled(bool enabled) = 0;
    virtual void event(const std::string& eventId, const std::string& label) = 0;
};

// Both services of the run, with the local usage record they write to and the queue that
// brings their answers to the main thread.
class AnalyticsServices {
  public:
    // `recordFile` empty: no usage record is kept (nothing is written anywhere).
    explicit AnalyticsServices(const std::string& recordFile);
    ~AnalyticsServices();

    EventAnalytics& events() { return *events_; }
    LabelAnalytics& labels() { return *labels_; }
    UsageRecord& record() { return *record_; }
    MainThreadQueue& queue() { return queue_; }
    // Tests put another event service in place.
    void setEvents(std::unique_ptr<EventAnalytics> events) { events_ = std::move(events); }
    // Delivers the answers raised since the last frame.
    void beginFrame() { queue_.drain(); }
    bool busy() const { return !queue_.empty(); }

  private:
    MainThreadQueue queue_;
    std::unique_ptr<UsageRecord> record_;
    std::unique_ptr<EventAnalytics> events_;
    std::unique_ptr<LabelAnalytics> labels_;
};

}  // namespace platform
