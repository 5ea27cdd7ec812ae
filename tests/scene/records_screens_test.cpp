/*
 * Plays short scripted games and checks what is recorded of them, then how the records show on
 * their screens and in the unlock toast. Games end by a real drag or by a direct call, and the
 * results are read back through queries for the records, the window stack, the texts, the journal
 * and the preferences. The clock is set at boot, so recorded dates can be compared as text.
 * Screens slide in and out, so the tests wait after opening or closing one before going on.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "navigation/game_controller.h"
#include "platform/scene/node.h"
#include "play/game_over.h"
#include "play/localized_text.h"
#include "records/record_book.h"
#include "records/record_keeper.h"
#include "save/game_data_manager.h"
#include "unit/play/play_fixture.h"

namespace {

using namespace Norvane::Kestrune;
using play_testing::json;

class RecordsScreens : public play_testing::PlayFixture {
  protected:
    // autoBoot_ has to be cleared before the base SetUp runs, so that the program starts here with
    // the fixed clock. The date checks depend on that start time.
    void SetUp() override {
        autoBoot_ = false;
        PlayFixture::SetUp();
        platform::Options options;
        options.now = platform::LocalDateTime{2026, 12, 24, 9, 30, 0};
        boot(options);
    }
    // Row 0 lacks one cell and a dot fills it: one line is cleared, then nothing fits any more.
    void clearOneLineThenNoFit() {
        // The order matters: the dot in slot 0 is the piece dragged, and the two Square3 left over
        // find no 3x3 space on a checkerboard.
        startGame({"Dot", "Square3", "Square3"});
        std::vector<std::string> rows = checkerboard();
        rows[0] = ".#########";
        fillPicture(rows);
        ok("drag 0 0 0");
        ok("wait 5");
        closeInterstitial();
    }
    json records() { return query("records"); }
    platform::Node* top() { return GameController::instance->PeekWindow(); }
    // Looks for an entry of exactly this kind whose JSON text contains the given words in whatever
    // field. An entry without a kind counts as having an empty one instead of throwing. The dump
    // escapes quotes and backslashes, so texts holding these would not be found.
    static bool has(const json& journal, const std::string& kind, const std::string& text) {
        for (const json& e : journal)
            if (e.value("kind", "") == kind && e.dump().find(text) != std::string::npos)
                return true;
        return false;
    }
};

TEST_F(RecordsScreens, ANoSpaceGameOverIsRecordedAndItsRowMarkedOnTheLeaderboard) {
    clearOneLineThenNoFit();
    ASSERT_EQ(state()["stack"], json::array({"GamePlay", "GameOver"}));
    const json r = records();
    ASSERT_EQ(r["games"].size(), 1u);
    const json g = r["games"][0];
    EXPECT_EQ(g["mode"], "classic");
    EXPECT_EQ(g["end"], "no_space");
    EXPECT_EQ(g["lines"], 1);
    EXPECT_EQ(g["largest"], 1);
    EXPECT_EQ(g["moves"], 1);
    EXPECT_EQ(g["score"], 110);  // 10 for the dot, 100 for one line
    EXPECT_EQ(g["date"].get<std::string>().substr(0, 10), "2026-12-24");
    EXPECT_EQ(r["totals"]["classic"]["games"], 1);
    EXPECT_EQ(r["leaderboard"]["classic"][0]["n"], 1);
    // The clear unlocked the first achievement during the move.
    EXPECT_EQ(r["achievements"][0]["id"], "first_clear");
    EXPECT_EQ(r["achievements"][0]["unlocked"], true);
    EXPECT_FALSE(r["achievements"][1]["unlocked"]);
    // Stored under the records' own keys.
    const json prefs = query("prefs");
    EXPECT_TRUE(prefs.contains(kRecordedGamesKey));
    EXPECT_TRUE(prefs.contains(kRecordTotalsKey));

    ok("click OnLeaderboardButtonPressed");
    ok("wait 0.6");
    EXPECT_EQ(state()["stack"], json::array({"GamePlay", "GameOver", "Leaderboard"}));
    ASSERT_NE(top(), nullptr);
    EXPECT_NE(top()->findDeep("LeaderboardRow_current"), nullptr);
    ok("key escape");
    // The window leaves the stack at once, while its node lives on until it has slid out; hence
    // the wait before the canvas is searched.
    EXPECT_EQ(state()["stack"], json::array({"GamePlay", "GameOver"}));
    ok("wait 0.6");
    EXPECT_EQ(GameController::instance->UICanvas->find("Leaderboard"), nullptr)
        << "the closed screen slides out and destroys itself";
}

TEST_F(RecordsScreens, EveryKindOfGameOverIsRecordedWithItsReasonButNotTheTutorial) {
    const std::pair<GameEnd, const char*> ends[] = {
        {GameEnd::noSpace, "no_space"}, {GameEnd::bomb, "bomb"}, {GameEnd::time, "time"}};
    startGame();
    // Counts the games recorded so far. It is raised inside the check, so each round expects one
    // more, with the newest at the back: 1, 2, then 3.
    size_t expected = 0;
    for (auto [end, name] : ends) {
        SCOPED_TRACE(name);
        play().startGameOver(end);
        ok("wait 4");
        const json games = records()["games"];
        ASSERT_EQ(games.size(), ++expected);
        EXPECT_EQ(games.back()["end"], name);
        if (expected == 1) closeInterstitial();  // the run's first game over brings it
        ok("click OnRetryButtonPressed");
        ok("wait 1");
    }
    // Set before the game over, which has to find the tutorial running; the count must stay at 3.
    GameDataManager::instance->isHelpRunning = 1;
    play().startGameOver(GameEnd::noSpace);
    ok("wait 4");
    EXPECT_EQ(records()["games"].size(), expected) << "a tutorial game is not recorded";
}

TEST_F(RecordsScreens, TheSettingsButtonsLogOpenAndCloseTheirScreens) {
    const std::pair<const char*, const char*> buttons[] = {
        {"OnLeaderBoardButtonPressed", "Leaderboard"},
        {"OnAchievementsButtonPressed", "Achievements"},
        {"OnAboutButtonPressed", "About"}};
    // Paired with the buttons by index, so both lists keep the same order.
    const char* lines[] = {"Leaderboard stuff goes here..", "Achievement stuff goes here..",
                           "About stuff goes here.."};
    ok("wait 1");
    ok("click OnMenuButtonPressed");
    ok("wait 1.1");
    // Empties the journal of the earlier clicks, so that the entries found in the loop come from
    // the button just pressed.
    query("journal");
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(buttons[i].second);
        ok(std::string("click ") + buttons[i].first);
        const json journal = query("journal");
        EXPECT_TRUE(has(journal, "log", lines[i]));
        EXPECT_TRUE(has(journal, "sound", "click"));
        EXPECT_EQ(state()["stack"].back(), buttons[i].second);
        ok("wait 0.6");
        // The menu's own button lies under the screen's backdrop now.
        EXPECT_NE(run("click OnMenuButtonPressed").find("covered"), std::string::npos);
        EXPECT_EQ(state()["stack"].back(), buttons[i].second);
        ok("click OnCloseButtonPressed");
        ok("wait 0.6");
        EXPECT_EQ(state()["stack"], json::array({"MainScreen", "Settings-Screen-Main"}));
    }
}

TEST_F(RecordsScreens, AboutShowsTheVersionOfTheCommandLineAndWhereThePrefsAre) {
    ok("wait 1");
    ok("click OnMenuButtonPressed");
    ok("wait 1.1");
    ok("click OnAboutButtonPressed");
    ok("wait 0.6");
    std::vector<std::string> texts;
    for (const json& t : query("texts")) texts.push_back(t["text"]);
    auto shown = [&](const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    };
    EXPECT_TRUE(shown(std::string("Version ") + KESTRUNE_VERSION));
    EXPECT_TRUE(shown(prefsFile().string()));
    EXPECT_TRUE(shown(localizedText("TxtDataLocal")));
}

TEST_F(RecordsScreens, AnUnlockDuringPlayShowsAToastThatGoesAway) {
    startGame({"Dot", "Dot", "Dot"});
    // Just one row is filled, so after the clear there is room for the remaining dots and no game
    // over follows.
    fillPicture({".#########"});
    ok("drag 0 0 0");
    ok("wait 0.6");
    platform::Node* toast = GameController::instance->UICanvas->find("Overlays/AchievementToast");
    ASSERT_NE(toast, nullptr);
    bool named = false;
    for (const json& t : query("texts"))
        named = named || t["text"] == localizedText("AchFirstClear");
    EXPECT_TRUE(named);
    // The clock starts at 09:30:00 and runs on with the frames played, which puts the unlock in
    // the next second.
    EXPECT_EQ(records()["achievements"][0]["date"], "2026-12-24T09:30:01");
    ok("wait 3");
    EXPECT_EQ(GameController::instance->UICanvas->find("Overlays/AchievementToast"), nullptr);
    EXPECT_TRUE(records()["games"].empty()) << "the game goes on";
}

TEST_F(RecordsScreens, ADamagedStoredGameIsDroppedAndTheRestKept) {
    clearOneLineThenNoFit();
    platform::Engine::get().prefs().flush();
    auto& prefs = platform::Engine::get().prefs();
    // The bad entry is appended to the real list, so the text stays valid JSON and only that
    // entry, with a word for its score, is damaged.
    json games = json::parse(prefs.getString(kRecordedGamesKey));
    games.push_back({{"n", 7}, {"mode", "classic"}, {"score", "many"}});
    store(kRecordedGamesKey, games.dump());
    restart();
    const json r = records();
    EXPECT_EQ(r["games"].size(), 1u);
    EXPECT_EQ(r["totals"]["classic"]["games"], 1);
    EXPECT_EQ(r["achievements"][0]["unlocked"], true);
    // One launch from SetUp and one from the restart: the count goes on, so the damaged entry did
    // not cost the other preferences.
    EXPECT_EQ(query("prefs")["LaunchCount"], 2);
}

}  // namespace
