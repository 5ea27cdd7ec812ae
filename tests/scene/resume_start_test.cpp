#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/core/prefs_store.h"
#include "platform/ui/text.h"
#include "play/extra_manager.h"
#include "unit/play/play_fixture.h"

// The start-up check: what a stored game turns into at the next start of the application.

namespace {

using play_testing::CellAddress;
using play_testing::GameDataManager;
using play_testing::json;
using play_testing::SavedGameDocument;
using play_testing::StoredGame;

class ResumeStart : public play_testing::PlayFixture {
  protected:
    json stack() { return state()["stack"]; }
    json prefs() { return query("prefs"); }
};

TEST_F(ResumeStart, FirstStartStaysOnTheMainMenu) {
    ok("wait 0.5");
    EXPECT_EQ(stack(), json::array({"MainScreen"}));
    EXPECT_TRUE(state()["play"].is_null());
    EXPECT_FALSE(GameDataManager::instance->ActivingLastSession);
    EXPECT_FALSE(GameDataManager::instance->PlayFromLastStatus);
    EXPECT_FALSE(prefs().contains("GameData"));
}

// Board, tray, score and the trash count come back; the main menu does not.
TEST_F(ResumeStart, AGameLeftOnThePlayScreenIsTheSameGameAtTheNextStart) {
    startGame({"Line2V", "EllC", "Line3H"});
    ok("drag 0 2 2");
    ok("drag 1 2 7");
    ok("wait 0.5");
    // One piece in the trash: the focus-loss save stores the trash's count.
    Norvane::Kestrune::ExtraManager::instance->trashNum = 5;
    const json before = playState();
    const std::string undoTarget = GameDataManager::instance->lastMoveData;
    ASSERT_EQ(before["score"], 60);
    ok("focus lost");
    ok("quit");

    restart();
    EXPECT_EQ(stack(), json::array({"GamePlay"}));
    const json after = playState();
    for (const char* key : {"board", "tray", "score", "score_text", "best"})
        EXPECT_EQ(after[key], before[key]) << key;
    EXPECT_EQ(after["moves"], 2) << "the move count is stored with the game";
    EXPECT_TRUE(after["undo"]) << "the stored undo snapshot comes back";
    EXPECT_EQ(GameDataManager::instance->lastMoveData, undoTarget);
    EXPECT_EQ(GameDataManager::instance->GameDoc.trashNum(), 5);
    EXPECT_TRUE(GameDataManager::instance->ActivingLastSession);
    EXPECT_FALSE(GameDataManager::instance->PlayFromLastStatus);
    // The resumed game stays stored: a crash before the next move must not lose it.
    const auto kept = SavedGameDocument::parse(prefs()["GameData"].get<std::string>());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->currentScore(), 60);

    ok("focus lost");
    auto stored = SavedGameDocument::parse(prefs()["GameData"].get<std::string>());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->currentScore(), 60);
    EXPECT_EQ(stored->trashNum(), 5);
    EXPECT_EQ(stored->suggestedObject(3), "Line3H");
}

// What is stored is only ever resumed whole: anything else leaves the main menu up, without a
// crash. Text that does not parse stays stored; a game not worth resuming is deleted.
TEST_F(ResumeStart, StoredGamesThatCannotBeResumedLeaveTheMainMenu) {
    const std::string good = StoredGame().withCells({{4, 4}}).text();
    auto edit = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    struct Case {
        const char* what;
        std::string text;
        bool kept;  // the stored keys survive the check
    };
    const Case cases[] = {
        {"garbage", "\x01 not a <saved> game", true},
        {"truncated", good.substr(0, good.size() / 2), true},
        {"score 0", StoredGame().withScore(0).withCells({{4, 4}}).text(), false},
        {"no cells", SavedGameDocument().toText(), false},
        {"negative score", edit("<currentScore score=\"120\"", "<currentScore score=\"-120\""),
         false},
        {"huge score", edit("<currentScore score=\"120\"", "<currentScore score=\"9999999999\""),
         false},
        {"row outside the board", edit("row=\"4\" col=\"4\"", "row=\"44\" col=\"4\""), false},
        {"column outside the board", edit("row=\"4\" col=\"4\"", "row=\"4\" col=\"-4\""), false},
        {"block without children", edit("<sprite sn=\"2\" />", ""), false},
        {"colour not a number", edit("r=\"1\"", "r=\"red\""), false},
        {"header missing", edit("<trashNum trashNum=\"0\" />", ""), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store("GameData", c.text);
        store("lastMoveData", good);
        restart();
        EXPECT_EQ(stack(), json::array({"MainScreen"}));
        EXPECT_TRUE(state()["play"].is_null());
        EXPECT_FALSE(GameDataManager::instance->ActivingLastSession);
        const json p = prefs();
        if (c.kept) {
            EXPECT_EQ(p["GameData"], c.text);
            EXPECT_EQ(p["lastMoveData"], good);
        } else {
            EXPECT_FALSE(p.contains("GameData"));
            EXPECT_FALSE(p.contains("lastMoveData"));
            EXPECT_EQ(GameDataManager::instance->lastMoveData, "");
        }
        skipIntroductions();
        ok("click OnPlayClassicButtonPressed");
        ok("wait 0.6");
        EXPECT_EQ(playState()["score"], 0) << "a new game starts clean after it";
        EXPECT_EQ(playState()["board"][4], ".......... ");
    }
}

TEST_F(ResumeStart, TheStoredModeNumberPicksTheModeAndTimerGamesTheirTime) {
    struct Case {
        int modeId;
        const char* mode;
    };
    // Hexa (3) plays on the hexagon, where these square cells are not: its own tests cover it.
    for (const Case c : {Case{0, "classic"}, Case{1, "plus"}, Case{4, "timer"}, Case{7, "timer"},
                         Case{-1, "timer"}}) {
        SCOPED_TRACE(c.modeId);
        store("GameData", StoredGame().inMode(c.modeId).withCells({{0, 0}}).withTime(47).text());
        restart();
        EXPECT_EQ(stack(), json::array({"GamePlay"}));
        EXPECT_EQ(state()["mode"], c.mode);
        EXPECT_EQ(playState()["board"][0], "#......... ");
        EXPECT_EQ(play().TimerValue, std::string(c.mode) == "timer" ? 47 : 180);
    }
}

TEST_F(ResumeStart, ABombGameComesBackWithItsBombsAtTheirStoredCountdownsAndNoUndo) {
    store("GameData", StoredGame()
                          .inMode(2)
                          .withScore(120)
                          .withCells({{3, 7}, {3, 8}, {6, 1}})
                          .withBomb({3, 7}, 8)
                          .withBomb({6, 1}, 6)
                          .text());
    store("lastMoveData", StoredGame().inMode(2).withScore(80).withCells({{3, 8}}).text());
    restart();
    EXPECT_EQ(state()["mode"], "bomb");
    const json p = playState();
    EXPECT_EQ(p["score"], 120);
    EXPECT_EQ(p["board"][3], ".......*#. ");
    EXPECT_EQ(p["board"][6], ".*........ ");
    EXPECT_EQ(p["bombs"], json::parse(R"([{"row":3,"col":7,"counter":8},
                                          {"row":6,"col":1,"counter":6}])"))
        << "in the board's row-major order";
    EXPECT_FALSE(p["undo"]) << "bomb mode never offers undo";
    const auto* cell = board().findBlock(3, 7);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->isFilled);
    EXPECT_EQ(cell->block->sprite, play().dynamiteImage);
    ASSERT_EQ(cell->block->node().children().size(), 1u) << "one badge";
    platform::Node& badge = *cell->block->node().children().front();
    EXPECT_TRUE(badge.activeSelf());
    EXPECT_EQ(badge.children().front()->getComponent<platform::Text>()->text, "8");
}

// Empty cells written under the light look read back empty under the dark one.
TEST_F(ResumeStart, AThemeSwitchBetweenSaveAndResumeLeavesNoPhantomCells) {
    startGame({"Dot", "Dot", "Dot"});
    play().OnThemeChangedEvent(false);
    std::vector<CellAddress> row;
    for (int c = 1; c < 10; ++c) row.push_back({9, c});
    fill(row);
    fill({{0, 0}});
    ok("drag 0 9 0");  // clears row 9 in the light empty colour
    ok("wait 1");
    ok("focus lost");
    restart();
    ASSERT_EQ(stack(), json::array({"GamePlay"}));
    EXPECT_EQ(playState()["board"][9], ".......... ");
    EXPECT_EQ(playState()["board"][0], "#......... ");
    EXPECT_EQ(board().findBlock(9, 4)->block->color.r, board().blockColor.r);
}

TEST_F(ResumeStart, ADamagedUndoSnapshotIsDroppedAndTheGameStillResumes) {
    std::string badRow = StoredGame().withScore(40).withCells({{4, 4}}).text();
    badRow.replace(badRow.find("row=\"4\" col=\"4\""), 15, "row=\"x\" col=\"4\"");
    for (const std::string& damaged : {std::string("<resources><trashNum"), badRow}) {
        store("GameData", StoredGame().withCells({{4, 4}, {4, 5}}).text());
        store("lastMoveData", damaged);
        restart();
        EXPECT_EQ(stack(), json::array({"GamePlay"}));
        EXPECT_EQ(playState()["board"][4], "....##.... ");
        EXPECT_FALSE(playState()["undo"]);
        EXPECT_EQ(GameDataManager::instance->lastMoveData, "");
    }
}

// Focus lost while a move still clears stores the position the move started from, so the
// piece is not both on the board and back in the tray.
TEST_F(ResumeStart, FocusLostDuringAMoveStoresThePositionBeforeIt) {
    startGame({"Dot", "Line2V", "Dot"});
    std::vector<CellAddress> row;
    for (int c = 1; c < 10; ++c) row.push_back({9, c});
    fill(row);
    ok("drag 0 4 4");
    ok("wait 0.3");
    const json settled = playState();
    ok("drag 1 8 0");  // (8, 0) and (9, 0): row 9 is cleared one cell every 0.025 s
    ASSERT_TRUE(play().moveInProgress());
    ok("focus lost");
    ok("quit");
    restart();
    const json after = playState();
    EXPECT_EQ(after["board"], settled["board"]);
    EXPECT_EQ(after["tray"], settled["tray"]);
    EXPECT_EQ(after["score"], settled["score"]);
}

TEST_F(ResumeStart, TheReviewRequestComesADayLaterOnlyWhenNoGameWasResumed) {
    platform::Options nextDay;
    nextDay.now = platform::LocalDateTime::parse("2026-03-04T09:00:00");
    for (const bool withGame : {false, true}) {
        SCOPED_TRACE(withGame);
        store("lastOpenedDate", "2026-03-02T00:00:00");
        if (withGame) store("GameData", StoredGame().withCells({{1, 1}}).text());
        restart(nextDay);
        EXPECT_EQ(GameDataManager::instance->ActivingLastSession, withGame);
        EXPECT_EQ(stack(), withGame ? json::array({"GamePlay"})
                                    : json::array({"MainScreen", "ReviewScreen"}));
    }
}

// A tap on a mode button before the start-up check has decided is dropped, so it cannot start a
// new game over the stored one.
TEST_F(ResumeStart, ATapInTheFirstFramesResumesTheStoredGame) {
    store("GameData", StoredGame().withScore(90).withCells({{2, 3}}).text());
    boot();
    ok("click OnPlayClassicButtonPressed");
    EXPECT_FALSE(state()["gate"]) << "input waits for the check";
    ok("wait 0.5");
    EXPECT_EQ(stack(), json::array({"GamePlay"}));
    EXPECT_EQ(playState()["score"], 90);
    EXPECT_EQ(playState()["board"][2], "...#...... ");
    EXPECT_EQ(playState()["tray"], json::array({"Dot", "Line2H", "Square2"}));
    EXPECT_TRUE(state()["gate"]);
}

// Every settled move is written to the prefs file at once, so a game killed without losing focus
// first comes back as it was after its last settled move.
TEST_F(ResumeStart, SettledMovesAreStoredWithoutAFocusLoss) {
    startGame({"Dot", "Line2H", "Square2"});
    ok("drag 0 0 0");
    ok("drag 1 4 4");
    ok("drag 2 8 8");
    ok("wait 0.5");
    const json before = playState();
    ASSERT_EQ(before["moves"], 3);
    // What a killed process leaves behind is the file as the last frame wrote it.
    std::ifstream in(prefsFile());
    const std::string onDisk((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
    const json file = json::parse(onDisk);
    auto stored = SavedGameDocument::parse(file.value("GameData", ""));
    ASSERT_TRUE(stored) << "no game in the prefs file";
    EXPECT_EQ(stored->currentScore(), before["score"].get<int>());
    EXPECT_EQ(file.value("lastMoveData", ""), GameDataManager::instance->lastMoveData);

    shutdown();
    std::ofstream(prefsFile(), std::ios::trunc) << onDisk;
    boot();
    ok("wait 0.5");
    ASSERT_EQ(stack(), json::array({"GamePlay"}));
    const json after = playState();
    for (const char* key : {"board", "tray", "score", "undo"})
        EXPECT_EQ(after[key], before[key]) << key;
}

}  // namespace

namespace {

TEST_F(ResumeStart, AStoredGameThatKeepsStoppingItsResumeIsSetAsideAtTheThirdStart) {
    // The count on disk while the board is rebuilt, from starts that never drew the game.
    struct Case {
        int failedBefore;
        bool resumed;
    } cases[] = {{0, true}, {1, true}, {2, false}};
    const std::string game = StoredGame().withScore(70).text();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failedBefore);
        store("GameData", game);
        platform::Engine::get().prefs().setInt("ResumeAttempts", c.failedBefore);
        restart();
        if (c.resumed) {
            EXPECT_EQ(stack(), json::array({"GamePlay"}));
            EXPECT_EQ(playState()["score"], 70);
            EXPECT_FALSE(prefs().contains("ResumeAttempts")) << "drawn: the count goes";
            EXPECT_FALSE(prefs().contains("GameDataSetAside"));
        } else {
            EXPECT_EQ(stack(), json::array({"MainScreen"}));
            EXPECT_FALSE(prefs().contains("GameData"));
            EXPECT_EQ(prefs()["GameDataSetAside"], game) << "kept, not lost";
            EXPECT_FALSE(prefs().contains("ResumeAttempts"));
        }
    }
}

TEST_F(ResumeStart, TheAttemptIsOnDiskBeforeTheBoardIsRebuilt) {
    store("GameData", StoredGame().text());
    platform::Engine::get().prefs().flush();
    boot();
    ok("wait 0.15");
    // Stopped in the frame of the check, before the play screen starts and rebuilds the board.
    for (int k = 0; k < 10 && !GameDataManager::instance->ActivingLastSession; ++k) ok("frames 1");
    ASSERT_TRUE(GameDataManager::instance->ActivingLastSession);
    std::ifstream in(prefsFile());
    const json onDisk = json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    EXPECT_EQ(onDisk.value("ResumeAttempts", 0), 1);
}

}  // namespace
