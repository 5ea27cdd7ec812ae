/*
 * Hands each reminder to systemd as a transient user timer that runs notify-send, so the wait
 * needs no running game. The first use probes for the tools, a user session and the systemd
 * version, and the answer is kept. Without the tools or the session, or after a failed
 * systemd-run, the object is disabled and later calls return at once. Commands are built as
 * argument lists and run through runAndWait.
 */
#include "platform/services/systemd_notifications.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "platform/core/journal.h"
#include "platform/core/log.h"
#include "platform/services/process.h"

namespace platform {
namespace {

std::string envOr(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return v && *v ? v : fallback;
}

// Seconds as systemd reads them ("4500s").
std::string seconds(double delaySec) {
    // Rounds to the nearest whole second, but at least one: 0.2 gives 1s, 89.6 gives 90s.
    long whole = delaySec < 1.0 ? 1 : static_cast<long>(delaySec + 0.5);
    return std::to_string(whole) + "s";
}

// Before systemd 254 the service manager expands $NAME in a command line; "$$" is a plain "$".
std::string escapeForOldManager(const std::string& text) {
    // "Costs $5" becomes "Costs $$5", which the manager turns back into a single dollar sign.
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '$') out += '$';
    }
    return out;
}

}  // namespace

int parseSystemdVersion(const std::string& output) {
    int version = 0;
    // Output starting with "systemd 255 (255.4)" gives 255, as the scan stops at the space; text
    // that does not match gives 0.
    if (std::sscanf(output.c_str(), "systemd %d", &version) != 1) return 0;
    return version;
}

SystemdNotifications::SystemdNotifications() : SystemdNotifications(Config{}) {}

SystemdNotifications::SystemdNotifications(Config config) : config_(std::move(config)) {
    if (config_.searchPath.empty()) config_.searchPath = processSearchPath();
    if (config_.runtimeDir.empty()) config_.runtimeDir = envOr("XDG_RUNTIME_DIR", "");
    // Unit names of this run: a second copy of the game never collides with the first.
    runTag_ = std::to_string(static_cast<long>(getpid())) + "-" +
              std::to_string(static_cast<long long>(std::time(nullptr)));
}

// probed_ stays set, so available() does not probe again and the object remains disabled.
void SystemdNotifications::disable(const std::string& why) {
    available_ = false;
    logWarning("reminders: " + why + "; no reminders will be scheduled");
}

void SystemdNotifications::probe() {
    probed_ = true;
    auto find = [this](const char* name, std::string& into) {
        auto found = findProgram(name, config_.searchPath);
        if (found) into = *found;
        return found.has_value();
    };
    std::error_code ec;
    const std::filesystem::path runtime = config_.runtimeDir;
    // Either path is taken as the sign of a user session. The error code makes a failed check
    // count as absent instead of throwing.
    const bool session = !config_.runtimeDir.empty() &&
                         (std::filesystem::exists(runtime / "systemd" / "private", ec) ||
                          std::filesystem::exists(runtime / "bus", ec));
    if (!find("systemd-run", systemdRun_) || !find("systemctl", systemctl_)) {
        disable("systemd-run or systemctl is missing");
        return;
    }
    if (!session) {
        disable("there is no systemd user session");
        return;
    }
    if (!find("notify-send", notifySend_)) {
        disable("notify-send is missing");
        return;
    }
    auto version = runAndCapture({systemdRun_, "--version"});
    // An unreadable version becomes 0, which is below 254, so scheduleCommand escapes dollar signs
    // and leaves out the option that older versions do not know.
    systemdVersion_ = version ? parseSystemdVersion(*version) : 0;
    available_ = true;
}

bool SystemdNotifications::available() {
    if (!probed_) probe();
    return available_;
}

std::vector<std::string> SystemdNotifications::scheduleCommand(const Reminder& r, int serial) {
    const bool expands = systemdVersion_ < 254;
    // Just the notify-send words pass through this, since they form the command line the manager
    // expands; systemd-run's own options do not.
    auto arg = [expands](const std::string& s) { return expands ? escapeForOldManager(s) : s; };
    std::vector<std::string> cmd = {
        systemdRun_,
        "--user",
        "--quiet",
        "--collect",
        "--unit=" + config_.unitPrefix + runTag_ + "-" + std::to_string(serial),
        "--description=" + config_.appName + " reminder",
        "--on-active=" + seconds(r.delaySec),
        "--timer-property=AccuracySec=1s",
        // A timer that has fired unloads itself, so shown reminders leave nothing behind.
        "--timer-property=RemainAfterElapse=no",
    };
    if (!expands) cmd.push_back("--expand-environment=no");
    // The reminder's small icon: the bell is the desktop's "appointment-soon" icon; the
    // desktop's notifications have no small-icon colour.
    const std::string icon =
        r.smallIcon == Reminder::SmallIcon::Bell ? "appointment-soon" : "dialog-information";
    // The "--" ends notify-send's options, so a title such as "-5 lives" is shown as text rather
    // than read as an option.
    for (const std::string& a :
         {notifySend_, "--app-name=" + config_.appName, "--icon=" + icon, std::string("--")})
        cmd.push_back(arg(a));
    cmd.push_back(arg(r.title));
    cmd.push_back(arg(r.text));
    return cmd;
}

// The pattern leaves out the run tag, so waiting timers from earlier runs with the same prefix are
// stopped too. Stopping a timer before it fires cancels its reminder.
std::vector<std::string> SystemdNotifications::cancelCommand() const {
    // systemctl matches the pattern against loaded units itself; no shell sees it.
    return {systemctl_, "--user", "--quiet", "stop", config_.unitPrefix + "*.timer"};
}

void SystemdNotifications::schedule(const Reminder& r) {
    if (!available()) return;
    // With run tag 4321-1700000000, serial 1 gives a unit named by the prefix plus
    // 4321-1700000000-1; counting up keeps the reminders of one run apart.
    const int serial = ++serial_;
    const int status = runAndWait(scheduleCommand(r, serial));
    journal().record("notify", {{"action", "schedule"},
                                {"delay", r.delaySec},
                                {"title", r.title},
                                {"text", r.text},
                                {"unit", config_.unitPrefix + runTag_ + "-" +
                                             std::to_string(serial) + ".timer"}});
    if (status != 0) disable("systemd-run failed with status " + std::to_string(status));
}

void SystemdNotifications::cancelAll() {
    if (!available()) return;
    runAndWait(cancelCommand());
    journal().record("notify", {{"action", "cancel_all"}});
}

}  // namespace platform
