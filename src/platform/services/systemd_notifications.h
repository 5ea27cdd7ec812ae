#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/services/notification_facility.h"

namespace platform {

// Reminders on a Linux desktop: each one is a transient systemd user timer that runs
// notify-send after its delay, so it is shown also after the game has quit. Cancelling stops
// only this game's timers, found by their name prefix. Where the user session, systemd-run,
// systemctl or notify-send is missing, the facility says so once in the log and does nothing.
// Programs are started without a shell; texts reach notify-send as single arguments.
class SystemdNotifications : public NotificationFacility {
  public:
    struct Config {
        std::string searchPath;  // where the programs are looked up (default: PATH)
        std::string runtimeDir;  // the user session's runtime folder (default: XDG_RUNTIME_DIR)
        std::string unitPrefix = "kestrune-reminder-";
        std::string appName = "Kestrune";
    };
    SystemdNotifications();
    explicit SystemdNotifications(Config config);

    void schedule(const Reminder& reminder) override;
    void cancelAll() override;

    // Whether the desktop offers what the facility needs (checked once, on first use).
    bool available();
    // The command line that schedules `reminder` as unit number `serial` (for tests and logs).
    std::vector<std::string> scheduleCommand(const Reminder& reminder, int serial);
    std::vector<std::string> cancelCommand() const;

  private:
    void probe();
    // Turns the facility off with one log line.
    void disable(const std::string& why);

    Config config_;
    bool probed_ = false;
    bool available_ = false;
    std::string systemdRun_, systemctl_, notifySend_;
    int systemdVersion_ = 0;
    int serial_ = 0;
    std::string runTag_;
};

// The version number of "systemd 252 (252.22-1~deb12u1)", or 0.
int parseSystemdVersion(const std::string& versionOutput);

}  // namespace platform
