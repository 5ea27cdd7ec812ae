/*
 * Schedules local reminders when the application pauses and cancels them when it resumes. awake
 * marks the texts for a fresh lookup and clears what is pending. Each pause reads the player's
 * choice from the prefs, has NotificationConfig fill the texts if needed and hands the reminders
 * to the facility.
 */
#include "services/notification.h"

#include "platform/core/log.h"
#include "platform/core/prefs_store.h"
#include "platform/engine.h"
#include "platform/services/app_services.h"
#include "platform/services/notification_facility.h"
#include "services/notification_config.h"

namespace Norvane::Plus {
namespace {

platform::NotificationFacility& facility() {
    return platform::Engine::get().app().notifications();
}

// The title comes from NotificationConfig, so its Use has to run before this.
void schedule(double delaySec, const std::string& text) {
    platform::Reminder r;
    r.delaySec = delaySec;
    r.title = NotificationConfig::NoticeTitle;
    r.text = text;
    r.smallIconColor = {1.0f, 0.3f, 0.15f, 1.0f};
    r.smallIcon = platform::Reminder::SmallIcon::Bell;
    facility().schedule(r);
}

}  // namespace

void Notification::awake() {
    NotificationConfig::BeginRun();
    CleanNotification();
}

void Notification::CleanNotification() {
    facility().cancelAll();
}

void Notification::onApplicationPause(bool paused) {
    platform::logInfo(std::string("OnApplicationPause") + (paused ? "True" : "False"));
    if (!paused) {
        CleanNotification();
        return;
    }
    if (!RemindersEnabled()) return;
    NotificationConfig::Use();
    using C = NotificationConfig;
    // Delays are in seconds: 259200 is three days, 604800 a week, 4500 is 75 minutes and 86400 one
    // day. The last four calls send the same four texts again at other delays, the shortest,
    // 20000, being about five and a half hours.
    schedule(259200, C::day3_text);
    schedule(604800, C::day7_text);
    schedule(4500, C::lift_full);
    schedule(86400, C::next_day_text);
    schedule(150000, C::day3_text);
    schedule(300000, C::day7_text);
    schedule(40000, C::lift_full);
    schedule(20000, C::next_day_text);
}

bool Notification::RemindersEnabled() {
    return platform::Engine::get().prefs().getInt(RemindersOffKey, 0) != 1;
}

void Notification::SetRemindersEnabled(bool enabled) {
    auto& prefs = platform::Engine::get().prefs();
    // Removing the key brings back the default 0, which RemindersEnabled reads as on.
    if (enabled)
        prefs.deleteKey(RemindersOffKey);
    else
        prefs.setInt(RemindersOffKey, 1);
    if (!enabled) facility().cancelAll();
}

}  // namespace Norvane::Plus
