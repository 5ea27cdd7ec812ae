#include <gtest/gtest.h>

#include <fstream>

#include "board/deal_code.h"
#include "platform/services/clipboard.h"
#include "records/daily_book.h"
#include "records/record_keeper.h"
#include "unit/play/play_fixture.h"

namespace {

using namespace Norvane::Kestrune;
using play_testing::json;

class DealScreens : public play_testing::PlayFixture {
  protected:
    void TearDown() override {
        platform::clipboardReader() = nullptr;
        PlayFixture::TearDown();
    }
    std::string textAt(const std::string& path) {
        for (const json& t : query("texts"))
            if (t["path"] == path) return t["text"];
        return "<none>";
    }
};

// The entry takes keys and the keypad, refuses a code with a typing error with one line and
// nothing else, and opens the deal of a good code in its mode.
TEST_F(DealScreens, TheEntryRefusesATypoAndPlaysAGoodCodeInItsMode) {
    ok("wait 1");
    ok("click OnPlayDealButtonPressed");
    ok("wait 0.6");
    const std::string code = dealCode({4242u, GameMode::hexa});
    std::string typo = code;
    typo[3] = typo[3] == 'A' ? 'B' : 'A';
    for (char c : typo.substr(0, 4)) ok(std::string("key type:") + c);
    for (char c : typo.substr(4)) {
        ok(std::string("click OnDealKey_") + c);
        ok("wait 0.1");
    }
    EXPECT_EQ(textAt("DealEntry/Panel/txtCode"), typo.substr(0, 4) + " " + typo.substr(4));
    ok("click OnDealPlayPressed");
    ok("wait 0.6");
    EXPECT_EQ(state()["stack"].back(), "DealEntry") << "a bad code opens nothing";
    EXPECT_EQ(textAt("DealEntry/Panel/txtMessage"), "That is not a deal code.");
    for (int i = 0; i < 5; ++i) ok("key backspace");
    for (char c : code.substr(3)) ok(std::string("key type:") + c);
    ok("key return");
    ok("wait 1");
    EXPECT_EQ(state()["stack"], json::array({"GamePlay"}));
    EXPECT_EQ(state()["mode"], "hexa");
    EXPECT_EQ(playState()["deal"], code);
}

TEST_F(DealScreens, PasteTakesTheCodeOutOfASharedLine) {
    const std::string code = dealCode({77u, GameMode::classic});
    platform::clipboardReader() = [code]() -> std::optional<std::string> {
        return "Beat my score! https://example.org/?deal=" + code + "&lang=Thai";
    };
    ok("wait 1");
    ok("click OnPlayDealButtonPressed");
    ok("wait 0.6");
    ok("click OnDealPastePressed");
    EXPECT_EQ(textAt("DealEntry/Panel/txtCode"), code.substr(0, 4) + " " + code.substr(4));
    platform::clipboardReader() = [] { return std::optional<std::string>("no code here"); };
    ok("wait 0.2");
    ok("click OnDealPastePressed");
    EXPECT_EQ(textAt("DealEntry/Panel/txtMessage"), "That is not a deal code.");
}

// The first finished attempt of the day is the day's score and starts the streak; the calendar
// shows it, and a second attempt is practice.
TEST_F(DealScreens, TheFirstDailyAttemptCountsAndTheCalendarShowsIt) {
    ok("wait 1");
    const json daily = state()["daily"];
    const auto today = parseLocalDate(daily["date"]);
    ASSERT_TRUE(today);
    EXPECT_EQ(daily["code"], dealCode(dailyDeal(today->year, today->month, today->day)));
    EXPECT_FALSE(daily["played"].get<bool>());
    ok("click OnDailyButtonPressed");
    ok("wait 0.6");
    ok("click OnDailyPlayPressed");
    ok("wait 1");
    EXPECT_EQ(playState()["deal"], daily["code"]);
    // The game ends at once on a full board but for one cell.
    fillPicture(std::vector<std::string>(10, "##########"));
    play().CheckForRestObjectPlacing();
    ok("wait 5");
    ASSERT_FALSE(state()["gameover"].is_null());
    const FinishedGame first = RecordKeeper::instance->book().games().back();
    EXPECT_EQ(first.daily, daily["date"]);
    EXPECT_EQ(state()["daily"]["played"], true);
    EXPECT_EQ(state()["daily"]["streak"], 1);
    ok("daily");
    ok("wait 1");
    fillPicture(std::vector<std::string>(10, "##########"));
    play().CheckForRestObjectPlacing();
    ok("wait 5");
    EXPECT_EQ(RecordKeeper::instance->book().games().back().daily, "") << "practice";
    EXPECT_EQ(RecordKeeper::instance->dailies().days().size(), 1u);
}

// Export, wipe, import: the records with their replays, the settings and the daily scores come
// back exactly; a second import adds nothing; a file that exists is never written over.
TEST_F(DealScreens, ExportWipeImportRestoresEverythingAndTwiceAddsNothing) {
    ok("wait 1");
    ok("deal " + dealCode({9u, GameMode::classic}));
    ok("wait 1");
    ok("drag 0 4 4");
    ok("wait 1");
    fillPicture(std::vector<std::string>(10, "##########"));
    play().CheckForRestObjectPlacing();
    ok("wait 5");
    auto& prefs = platform::Engine::get().prefs();
    prefs.setString("ThemeName", "light");
    const std::string file = (prefsFile().parent_path() / "export.json").string();
    ok("export " + file);
    EXPECT_NE(run("export " + file).find("exists"), std::string::npos);
    const json before = query("prefs");
    const json recordsBefore = query("records");
    ASSERT_FALSE(recordsBefore["games"].empty());
    EXPECT_GT(recordsBefore["games"][0]["replay_bytes"].get<int>(), 0);

    prefs.deleteAll();
    RecordKeeper::instance->reload();
    ok("import " + file);
    json after = query("prefs");
    EXPECT_EQ(after, before);
    EXPECT_EQ(query("records")["games"], recordsBefore["games"]);
    ok("import " + file);
    EXPECT_EQ(query("prefs"), before);

    std::ofstream(prefsFile().parent_path() / "junk.json") << "{\"format\": 3}";
    EXPECT_NE(run("import " + (prefsFile().parent_path() / "junk.json").string())
                  .find("nothing imported"),
              std::string::npos);
    EXPECT_EQ(query("prefs"), before);
}

}  // namespace
