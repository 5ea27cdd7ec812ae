#pragma once

#include "platform/scene/component.h"

namespace Norvane::Plus {

// Reminders for a player who has left: going to the background schedules eight local
// notifications, from an hour and a quarter to a week ahead; coming back cancels them all.
// The player can switch reminders off in the settings menu.
class Notification : public platform::Component {
  public:
    // The player's choice: 1 under this key switches reminders off (absent: on).
    static constexpr const char* RemindersOffKey = "remindersOff";

    static constexpr std::string_view kTypeName = "Notification";
    std::string_view typeName() const override { return kTypeName; }
    // Creation: nothing this game scheduled earlier stays pending.
    void awake() override;
    void onApplicationPause(bool paused) override;
    void CleanNotification();

    static bool RemindersEnabled();
    // Switching off cancels what is pending.
    static void SetRemindersEnabled(bool enabled);
};

}  // namespace Norvane::Plus
