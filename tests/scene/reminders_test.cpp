/*
 * Checks the reminders that are scheduled when the game goes to the background and cancelled when
 * it returns. The first tests use a recording facility and read both its pending list and the
 * journal. The desktop tests put fake programs in a temporary folder and point the systemd
 * facility at them, so the real command lines can be read back from a log without starting timers.
 * Reading the journal empties it, so a test reads it once before a step to drop old entries and
 * once after.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "localization/lumo_localization.h"
#include "localization/trans_manager.h"
#include "platform/core/journal.h"
#include "platform/core/prefs_store.h"
#include "platform/engine.h"
#include "platform/services/app_services.h"
#include "platform/services/notification_facility.h"
#include "platform/services/systemd_notifications.h"
#include "services/notification.h"
#include "support/game_fixture.h"

namespace {

using nlohmann::json;

class Reminders : public testing_support::GameFixture {
  protected:
    // The cast to a reference throws if another facility has been installed, so tests that call
    // setNotifications must not use this.
    platform::RecordedNotifications& recorded() {
        return dynamic_cast<platform::RecordedNotifications&>(engine_->app().notifications());
    }
    // Returns just the entries since the last journal read. A test that needs them twice has to
    // keep the result, as a second call would come back empty.
    json notifies() {
        json out = json::array();
        for (auto& e : query("journal"))
            if (e["kind"] == "notify") out.push_back(e);
        return out;
    }
    // Keeps the order of the schedule calls, which the first test compares.
    std::vector<double> scheduledDelays(const json& entries) {
        std::vector<double> out;
        for (auto& e : entries)
            if (e["action"] == "schedule") out.push_back(e["delay"].get<double>());
        return out;
    }
};

TEST_F(Reminders, GoingToTheBackgroundSchedulesEightAndComingBackCancelsThem) {
    query("journal");
    ok("pause on");
    json entries = notifies();
    // Seconds, in the order they are asked for and not by due time: 259200 is three days, 604800 a
    // week, 4500 an hour and a quarter.
    EXPECT_EQ(scheduledDelays(entries),
              (std::vector<double>{259200, 604800, 4500, 86400, 150000, 300000, 40000, 20000}));
    // Matched to the delays by position: the third reminder, due after 4500 seconds, carries
    // Notice01.
    const std::vector<std::string> keys = {"Notice03", "Notice04", "Notice01", "Notice02",
                                           "Notice03", "Notice04", "Notice01", "Notice02"};
    auto pending = recorded().pending();
    ASSERT_EQ(pending.size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(pending[i].reminder.text,
                  VantorEngine::Localization::LumoLocalization::GetValueOf(keys[i]))
            << i;
        EXPECT_EQ(pending[i].reminder.title, "Kestrune");
        EXPECT_EQ(pending[i].reminder.smallIcon, platform::Reminder::SmallIcon::Bell);
        EXPECT_FLOAT_EQ(pending[i].reminder.smallIconColor.g, 0.3f);
    }
    // Far shorter than the nearest delay, 20000 seconds, so nothing may fall due before the
    // return.
    ok("wait 60");
    ok("pause off");
    entries = notifies();
    // The eight schedule entries were read above, so the one cancel is all that is left.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]["action"], "cancel_all");
    EXPECT_EQ(entries[0]["cancelled"], 8);
    EXPECT_TRUE(recorded().pending().empty());
    EXPECT_TRUE(recorded().shown().empty()) << "back within a minute: nothing was ever shown";

    // The log says what the handler saw.
    ok("pause on");
    bool logged = false;
    for (auto& e : query("journal"))
        if (e["kind"] == "log" && e["message"] == "OnApplicationPauseTrue") logged = true;
    EXPECT_TRUE(logged);
    ok("pause off");
    EXPECT_TRUE(recorded().pending().empty()) << "sets do not pile up";
}

TEST_F(Reminders, SwitchedOffNothingIsScheduledAndWhatWasPendingGoes) {
    ok("pause on");
    ASSERT_EQ(recorded().pending().size(), 8u);
    // Switching off cancels at once, while the game is still in the background, without waiting
    // for the return.
    Norvane::Plus::Notification::SetRemindersEnabled(false);
    EXPECT_TRUE(recorded().pending().empty());
    ok("pause off");
    // Drops the eight schedule entries of the first pause, which would otherwise be counted
    // against the second.
    query("journal");
    ok("pause on");
    EXPECT_TRUE(scheduledDelays(notifies()).empty());
    EXPECT_FALSE(state()["reminders"]);
    EXPECT_EQ(query("prefs")["remindersOff"], 1);
    Norvane::Plus::Notification::SetRemindersEnabled(true);
    // The test goes through a return and a new pause before it expects a full set again.
    ok("pause off");
    ok("pause on");
    EXPECT_EQ(recorded().pending().size(), 8u);
}

TEST_F(Reminders, TheSettingsSwitchTurnsThemOff) {
    ok("wait 0.3");
    ok("click OnMenuButtonPressed");
    ok("wait 1.1");  // the settings button shuts the touch gate for a second
    EXPECT_TRUE(state()["reminders"]);
    ok("tap SettingsContent/Settings-Screen-Main/Content/Extras/Reminders/Switch");
    ok("wait 0.5");
    EXPECT_FALSE(state()["reminders"]);
    query("journal");
    ok("pause on");
    EXPECT_TRUE(scheduledDelays(notifies()).empty());
}

TEST_F(Reminders, TheTextsKeepTheFirstLanguageOfTheRun) {
    ok("pause on");
    // Index 2 is the reminder with Notice01, the key looked up again at the end.
    const std::string english = recorded().pending()[2].reminder.text;
    ok("pause off");
    Norvane::Plus::TransManager::instance->Changelanguage("French");
    ok("pause on");
    EXPECT_EQ(recorded().pending()[2].reminder.text, english);
    ok("pause off");

    // Writes the chosen language out, so that the next boot can read it.
    engine_->prefs().flush();
    boot();  // the next run, in the language chosen last
    ok("wait 0.5");
    ok("pause on");
    const std::string french = recorded().pending()[2].reminder.text;
    // Needed beside the next check, which would also hold if the new run had stayed in English.
    EXPECT_NE(french, english);
    EXPECT_EQ(french, VantorEngine::Localization::LumoLocalization::GetValueOf("Notice01"));
}

// Fake programs that write what they were started with to a log, in a folder of their own.
class FakeDesktop {
  public:
    // Builds a bin folder for the programs and a runtime folder with an empty systemd/private
    // file, the place where a user's systemd keeps its socket. The log is not created until a
    // program writes to it.
    explicit FakeDesktop(const std::filesystem::path& root) : bin(root / "bin"), run(root / "run") {
        std::filesystem::create_directories(bin);
        std::filesystem::create_directories(run / "systemd");
        std::ofstream(run / "systemd" / "private") << "";
        log = root / "calls.txt";
    }
    // Writes a shell script that logs its own name and each argument on a line of its own, then
    // "---" to end the call. The extra lines run first, so if they exit, that call leaves no trace
    // in the log.
    void program(const std::string& name, const std::string& extra = "") {
        const auto file = bin / name;
        std::ofstream(file) << "#!/bin/sh\n"
                            << extra << "printf '%s\\n' \"$(basename \"$0\")\" \"$@\" >> '"
                            << log.string() << "'\necho --- >> '" << log.string() << "'\n";
        // A file made by a stream is not executable, so the script could not be started without
        // this.
        chmod(file.c_str(), 0755);
    }
    std::vector<std::vector<std::string>> calls() const {
        std::ifstream in(log);
        // Starts with one open, empty call, and each "---" opens another, so the last one is
        // always empty and is removed at the end. Two logged calls give three entries, then two;
        // with no log file the single entry goes and the result is empty.
        std::vector<std::vector<std::string>> out(1);
        std::string line;
        while (std::getline(in, line)) {
            if (line == "---")
                out.emplace_back();
            else
                out.back().push_back(line);
        }
        out.pop_back();
        return out;
    }
    platform::SystemdNotifications::Config config() const {
        platform::SystemdNotifications::Config c;
        c.searchPath = bin.string();
        c.runtimeDir = run.string();
        return c;
    }
    std::filesystem::path bin, run, log;
};

// Answers the version question and exits before the logging, so asking for the version does not
// show up in calls().
const char* kVersion252 =
    "if [ \"$1\" = --version ]; then echo 'systemd 252 (252.22-1~deb12u1)'; exit 0; fi\n";

TEST_F(Reminders, OnTheDesktopEachReminderIsAUserTimerRunningNotifySend) {
    FakeDesktop desk(temp_->path);
    desk.program("systemd-run", kVersion252);
    desk.program("systemctl");
    desk.program("notify-send");
    platform::SystemdNotifications facility(desk.config());
    platform::Reminder r;
    r.delaySec = 4500;
    r.title = "Kestrune";
    // Text chosen to go wrong if mishandled: it starts like an option and holds a dollar sign,
    // quotes and backticks.
    r.text = "-n costs $HOME; \"quoted\" `and` more";
    r.smallIcon = platform::Reminder::SmallIcon::Bell;
    facility.schedule(r);
    facility.cancelAll();

    auto calls = desk.calls();
    // One call for the timer and one for the cancel; notify-send is not started, because the timer
    // would do that later.
    ASSERT_EQ(calls.size(), 2u);
    const std::vector<std::string>& run = calls[0];
    ASSERT_GE(run.size(), 6u);
    EXPECT_EQ(run[0], "systemd-run");
    auto has = [&run](const std::string& arg) {
        return std::find(run.begin(), run.end(), arg) != run.end();
    };
    EXPECT_TRUE(has("--user"));
    EXPECT_TRUE(has("--on-active=4500s"));
    bool unitNamed = false;
    // Only the start of the unit name is fixed; what follows it is left open.
    for (auto& a : run)
        if (a.rfind("--unit=kestrune-reminder-", 0) == 0) unitNamed = true;
    EXPECT_TRUE(unitNamed);
    // The texts are the last two arguments, behind "--"; systemd 252 reads "$$" as "$".
    EXPECT_EQ(run[run.size() - 3], "--");
    EXPECT_EQ(run[run.size() - 2], "Kestrune");
    // Just the dollar sign is doubled; the quotes and backticks arrive as they were, within one
    // argument.
    EXPECT_EQ(run.back(), "-n costs $$HOME; \"quoted\" `and` more");
    // The pattern covers every timer with the reminder prefix, so one call stops them all,
    // whatever the rest of their names.
    EXPECT_EQ(calls[1], (std::vector<std::string>{"systemctl", "--user", "--quiet", "stop",
                                                  "kestrune-reminder-*.timer"}));
}

TEST_F(Reminders, WithoutNotifySendTheGameGoesOnWithOneLogLine) {
    FakeDesktop desk(temp_->path);
    // notify-send is left out on purpose. The search path names only this folder, so a copy
    // installed on the machine does not count.
    desk.program("systemd-run", kVersion252);
    desk.program("systemctl");
    engine_->app().setNotifications(
        std::make_unique<platform::SystemdNotifications>(desk.config()));
    query("journal");
    ok("pause on");
    ok("pause off");
    ok("pause on");
    ok("pause off");
    // Two full rounds have passed, each asking for eight reminders, yet the complaint may appear
    // once only.
    int lines = 0;
    for (auto& e : query("journal"))
        if (e["kind"] == "log" && e["message"].get<std::string>().find("reminders:") == 0) {
            ++lines;
            EXPECT_NE(e["message"].get<std::string>().find("notify-send is missing"),
                      std::string::npos);
        }
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(desk.calls().empty()) << "nothing was started";
    ok("wait 0.3");
    ok("click OnMenuButtonPressed");
    EXPECT_EQ(state()["stack"].size(), 2u) << "the game still answers";
}

TEST_F(Reminders, ATimerThatCannotBeMadeTurnsTheFacilityOffWithOneLine) {
    FakeDesktop desk(temp_->path);
    // Still answers the version question, then fails at every real call. It writes "failed" and
    // exits before the usual logging, so there is no "---" and the test reads the log line by line
    // instead of through calls().
    desk.program("systemd-run", std::string(kVersion252) + "echo failed >> '" +
                                    (temp_->path / "calls.txt").string() + "'; exit 1\n");
    desk.program("systemctl");
    desk.program("notify-send");
    engine_->app().setNotifications(
        std::make_unique<platform::SystemdNotifications>(desk.config()));
    query("journal");
    ok("pause on");  // eight reminders asked for
    int lines = 0;
    for (auto& e : query("journal"))
        if (e["kind"] == "log" && e["message"].get<std::string>().find("reminders:") == 0) ++lines;
    EXPECT_EQ(lines, 1);
    // Counts the starts themselves: one log line alone would not show that the other seven
    // reminders were never tried.
    size_t runs = 0;
    std::ifstream log(desk.log);
    for (std::string line; std::getline(log, line);)
        if (line == "failed") ++runs;
    EXPECT_EQ(runs, 1u) << "after the first failure nothing more is started";
}

// The number after the first word is taken, and the brackets and later lines are ignored; text
// without a version gives 0.
TEST(SystemdVersion, ReadsTheFirstLine) {
    EXPECT_EQ(platform::parseSystemdVersion("systemd 252 (252.22-1~deb12u1)\n+PAM +AUDIT"), 252);
    EXPECT_EQ(platform::parseSystemdVersion("systemd 256 (256.5)"), 256);
    EXPECT_EQ(platform::parseSystemdVersion("garbage"), 0);
}

}  // namespace
