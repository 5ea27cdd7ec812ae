/*
 * Simulates reminders on the game clock: schedule stores the due time, and nothing is moved or
 * fired when it comes. Whether an entry is pending or shown is worked out at each query by
 * comparing dueSec with the current time.
 */
#include "platform/services/notification_facility.h"

#include "platform/core/journal.h"
#include "platform/engine.h"
#include "platform/time/clock.h"

namespace platform {
namespace {
// Without an engine, time stands at 0, so a reminder with a positive delay stays pending.
double now() {
    return Engine::exists() ? Engine::get().clock().gameTimeSec() : 0.0;
}
}  // namespace

void RecordedNotifications::schedule(const Reminder& reminder) {
    scheduled_.push_back({reminder, now() + reminder.delaySec});
    journal().record("notify", {{"action", "schedule"},
                                {"delay", reminder.delaySec},
                                {"title", reminder.title},
                                {"text", reminder.text}});
}

void RecordedNotifications::cancelAll() {
    const double t = now();
    size_t cancelled = 0;
    std::vector<Pending> kept;
    for (auto& p : scheduled_) {
        // A reminder due exactly now counts as shown and is kept: scheduled at 20 with delay 30,
        // it can be cancelled until just before 50.
        if (p.dueSec > t)
            ++cancelled;
        else
            kept.push_back(p);
    }
    scheduled_ = std::move(kept);
    journal().record("notify", {{"action", "cancel_all"}, {"cancelled", cancelled}});
}

std::vector<RecordedNotifications::Pending> RecordedNotifications::pending() const {
    std::vector<Pending> out;
    const double t = now();
    for (auto& p : scheduled_)
        if (p.dueSec > t) out.push_back(p);
    return out;
}

std::vector<RecordedNotifications::Pending> RecordedNotifications::shown() const {
    std::vector<Pending> out;
    const double t = now();
    for (auto& p : scheduled_)
        if (p.dueSec <= t) out.push_back(p);
    return out;
}

}  // namespace platform
