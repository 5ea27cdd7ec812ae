/*
 * Drives a booted game through script commands and direct calls, then checks what start events
 * leave in the journal, the prefs and the usage file. NewEvent numbers an event, sends it to the
 * event service and stores the count, so the tests compare those places after a success, a refusal
 * or a blocked start. The fixture adds readers for the menu and the usage file. Tests that reboot
 * flush the prefs first where the next run must find them.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "navigation/input_manager.h"
#include "platform/analytics/analytics_services.h"
#include "platform/analytics/usage_record.h"
#include "platform/core/prefs_store.h"
#include "platform/engine.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "services/event_analytics_manager.h"
#include "services/usage_record_switch.h"
#include "shell/main_screen.h"
#include "support/game_fixture.h"

namespace {

using nlohmann::json;

// An event service that refuses the calls whose number (from 1) is listed.
class RefusingEvents : public platform::EventAnalytics {
  public:
    explicit RefusingEvents(std::vector<int> refused) : refused_(std::move(refused)) {}
    void checkAndFixDependencies(std::function<void(platform::DependencyStatus)>) override {}
    void setAnalyticsCollectionEnabled(bool) override {}
    void setUserProperty(const std::string&, const std::string&) override {}
    void setUserId(const std::string&) override {}
    void logEvent(const std::string& name, const std::string&, double) override {
        // The count goes up before the check, so a refused call uses up its number. With {2},
        // calls 1 and 3 reach logged and call 2 throws, leaving no entry.
        ++calls_;
        for (int r : refused_)
            if (r == calls_) throw std::runtime_error("service unavailable for " + name);
        logged.push_back(name);
    }
    std::vector<std::string> logged;

  private:
    std::vector<int> refused_;
    int calls_ = 0;
};

json ofKind(const json& journal, const std::string& kind) {
    // Starts as an array and not as null, so a kind with no entries still gives an empty array
    // that size() and empty() can be asked about.
    json out = json::array();
    for (const json& e : journal)
        if (e["kind"] == kind) out.push_back(e);
    return out;
}

class Analytics : public testing_support::GameFixture {
  protected:
    Norvane::Kestrune::MainScreen& menu() {
        // Neither lookup is checked, so a test may call this only while the MainScreen node and
        // its component exist.
        platform::Node* n = engine_->scene().root().findDeep("MainScreen");
        return *n->getComponent<Norvane::Kestrune::MainScreen>();
    }
    std::filesystem::path usageFile() const { return temp_->path / "usage.jsonl"; }
    std::vector<json> usageLines() {
        std::vector<json> out;
        std::ifstream in(usageFile());
        // A missing file yields no lines and so an empty list. A line that is not whole JSON makes
        // parse throw, which fails the test.
        for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
        return out;
    }
};

TEST_F(Analytics, TheFirstGameStartIsStart0WithItsValueAndCounter) {
    ok("wait 0.5");
    // Read and dropped, so that the exact event count below is about the click and not about
    // start-up.
    query("journal");
    ok("click OnPlayHexaButtonPressed");
    const json events = ofKind(query("journal"), "event");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["name"], "Start0");
    EXPECT_EQ(events[0]["param"], "Start0");
    // This is 0.1 held as a float and then widened to double. The exact comparison holds only if
    // no step on the way rounds or reformats the value.
    EXPECT_EQ(events[0]["value"].get<double>(), 0.10000000149011612);
    EXPECT_EQ(query("prefs")["Startimes"], 1);
    // The same event is the usage record's last line, kept beside the prefs.
    ASSERT_FALSE(usageLines().empty());
    EXPECT_EQ(usageLines().back()["name"], "Start0");
    EXPECT_EQ(usageLines().back()["value"].get<double>(), 0.10000000149011612);
}

TEST_F(Analytics, AStartTheTouchGateRefusesSendsNothing) {
    ok("wait 0.5");
    query("journal");
    Norvane::Kestrune::InputManager::instance->DisableTouchForDelay(1.f);
    // Called straight after the one-second block, with no wait between, so the start still falls
    // inside it.
    menu().OnPlayHexaButtonPressed();
    EXPECT_TRUE(ofKind(query("journal"), "event").empty());
    EXPECT_FALSE(query("prefs").contains("Startimes"));
}

TEST_F(Analytics, ARefusedEventIsReportedAndTheNextOneTakesTheNextNumber) {
    ok("wait 0.5");
    auto owned = std::make_unique<RefusingEvents>(std::vector<int>{2});
    // The reference is taken before the move hands ownership to the engine; it stays usable only
    // while the engine keeps this service.
    RefusingEvents& events = *owned;
    engine_->analytics().setEvents(std::move(owned));
    query("journal");
    menu().NewEvent();
    EXPECT_EQ(engine_->prefs().getInt("Startimes"), 1);
    // The name uses the count before the call: Start0 is sent, Start1 is refused, Start2 is sent.
    // The stored count therefore goes 1, 1, 3, catching up because the count in memory moved on.
    menu().NewEvent();  // refused
    EXPECT_EQ(engine_->prefs().getInt("Startimes"), 1) << "not stored in the refused call";
    EXPECT_EQ(menu().eventTimes, 2) << "but counted in memory";
    const json labels = ofKind(query("journal"), "label");
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]["event"], "EventServiceError");
    EXPECT_EQ(labels[0]["label"], "service unavailable for Start1");
    menu().NewEvent();
    EXPECT_EQ(events.logged, (std::vector<std::string>{"Start0", "Start2"}));
    EXPECT_EQ(engine_->prefs().getInt("Startimes"), 3);
}

TEST_F(Analytics, AnUnwritableUsageRecordNeverStopsTheGame) {
    std::filesystem::create_directories(usageFile());  // a folder in the file's place
    // Boots again with the folder already there, so this run meets the unusable path from its
    // start.
    boot();
    ok("wait 0.5");
    query("journal");
    skipIntroductions();
    ok("click OnPlayHexaButtonPressed");
    ok("wait 1");
    EXPECT_EQ(state()["stack"], json::array({"GamePlay"})) << "the game started";
    // Read once and kept, since the event and the label are both picked out of the same reading.
    const json journal = query("journal");
    ASSERT_EQ(ofKind(journal, "event").size(), 1u);
    const json labels = ofKind(journal, "label");
    ASSERT_EQ(labels.size(), 1u) << "the local service refused the event it could not keep";
    EXPECT_EQ(labels[0]["event"], "EventServiceError");
    EXPECT_FALSE(query("prefs").contains("Startimes"));
    ok("drag 0 5 5");
    EXPECT_EQ(state()["play"]["moves"], 1);
}

TEST_F(Analytics, TheSwitchTurnsTheRecordOffForThisAndLaterRuns) {
    ok("wait 0.5");
    Norvane::Plus::UsageRecordSwitch::setRecordOn(false);
    // Removed after the switch is off, so a file found later can only come from a new write.
    std::filesystem::remove(usageFile());
    ok("click OnPlayHexaButtonPressed");
    EXPECT_FALSE(std::filesystem::exists(usageFile()));
    EXPECT_EQ(query("prefs")["Startimes"], 1) << "events still count";
    EXPECT_EQ(query("prefs")["usageRecordOff"], 1);
    // Puts the switch on disk before the reboot; without it the second run might not find the
    // setting it is meant to obey.
    engine_->prefs().flush();
    boot();
    EXPECT_FALSE(engine_->analytics().record().enabled());
    ok("wait 0.5");
    ok("click OnPlayHexaButtonPressed");
    EXPECT_FALSE(std::filesystem::exists(usageFile()));
}

TEST_F(Analytics, TheDeviceIdIsARandomIdOfThisInstallationKeptInThePrefs) {
    ok("wait 0.5");
    const std::string id = Norvane::Plus::EventAnalyticsManager::GetDeviceID();
    ASSERT_EQ(id.size(), 32u);
    // isxdigit is undefined for negative values, which a plain char can hold, hence the cast.
    for (char c : id) EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(c))) << id;
    EXPECT_EQ(query("prefs")["DeviceUniqueId"], id);
    EXPECT_EQ(Norvane::Plus::EventAnalyticsManager::GetDeviceID(), id);
    const json ids = ofKind(query("journal"), "analytics");
    bool sent = false;
    for (const json& e : ids) sent = sent || (e["call"] == "user_id" && e["id"] == id);
    EXPECT_TRUE(sent) << "the event service got it as the user id";

    engine_->prefs().flush();
    platform::Options other;
    // Another seed for both later runs: an id that matches cannot be explained by repeating the
    // same random draw, so it must have been read from the prefs.
    other.seed = 999;
    boot(other);
    EXPECT_EQ(Norvane::Plus::EventAnalyticsManager::GetDeviceID(), id) << "kept across runs";
    std::filesystem::remove(prefsFile());
    boot(other);
    EXPECT_NE(Norvane::Plus::EventAnalyticsManager::GetDeviceID(), id) << "a new installation";
}

}  // namespace
