#pragma once

#include <string>
#include <vector>

#include "platform/core/math.h"

namespace platform {

// One local reminder as the game asks for it.
struct Reminder {
    enum class SmallIcon { Default, Bell };
    double delaySec = 0.0;
    std::string title;
    std::string text;
    Color smallIconColor{1, 1, 1, 1};
    SmallIcon smallIcon = SmallIcon::Default;
};

// What the game asks of the platform's local-notification facility: show a reminder after a
// delay (also when the game is no longer running), and cancel every reminder of this game that
// has not been shown yet. Failures are the facility's own business (logged).
class NotificationFacility {
  public:
    virtual ~NotificationFacility() = default;
    virtual void schedule(const Reminder& reminder) = 0;
    virtual void cancelAll() = 0;
    // False where no reminder can ever be shown (a web page): the game offers no switch then.
    virtual bool canRemind() const { return true; }
};

// The headless run's facility: reminders wait on the game clock and are recorded in the
// journal ("notify": scheduled with delay, title and text; cancel_all with how many went).
class RecordedNotifications : public NotificationFacility {
  public:
    struct Pending {
        Reminder reminder;
        double dueSec = 0.0;  // game time at which it is shown
    };
    void schedule(const Reminder& reminder) override;
    void cancelAll() override;
    // The reminders not shown yet at the current game time, in the order they were scheduled.
    std::vector<Pending> pending() const;
    // The reminders whose time has come (they stay in the system's list once shown).
    std::vector<Pending> shown() const;

  private:
    std::vector<Pending> scheduled_;
};

}  // namespace platform
