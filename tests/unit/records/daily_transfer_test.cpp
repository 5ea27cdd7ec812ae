/*
 * Checks the day-by-day score book, its date arithmetic, and the export and import of a player's
 * stored prefs. The first two tests work on dates and scores alone. The transfer tests start from
 * samplePrefs(), which writes a small record book into prefs-shaped JSON. They export it, import
 * the result into another prefs object, and compare both the prefs and the counts in the report.
 * Because whole prefs objects are compared, an import has to reproduce the stored texts exactly,
 * not just their meaning.
 */
#include <gtest/gtest.h>

#include "records/daily_book.h"
#include "records/data_transfer.h"
#include "records/record_book.h"

namespace {

using namespace Norvane::Kestrune;

// The streak over a table of played dates: gaps, month and year ends, a leap day, and the
// night the clocks change (a 23-hour day is still one day).
TEST(DailyBook, StreakAndBestOverPlayedDates) {
    struct Case {
        std::vector<std::pair<const char*, int>> played;
        const char* today;
        int streak;
    };
    const Case cases[] = {
        {{}, "2027-01-03", 0},
        {{{"2027-01-03", 10}}, "2027-01-03", 1},
        {{{"2027-01-02", 10}}, "2027-01-03", 1},  // today not yet played
        {{{"2027-01-01", 10}}, "2027-01-03", 0},  // a gap
        {{{"2026-12-30", 1}, {"2026-12-31", 2}, {"2027-01-01", 3}}, "2027-01-01", 3},
        {{{"2028-02-28", 1}, {"2028-02-29", 2}, {"2028-03-01", 3}}, "2028-03-01", 3},
        {{{"2027-02-28", 1}, {"2027-03-01", 2}}, "2027-03-01", 2},
        {{{"2027-03-27", 1}, {"2027-03-28", 2}, {"2027-03-29", 3}}, "2027-03-29", 3},
        {{{"2027-04-30", 1}, {"2027-05-02", 2}}, "2027-05-02", 1},
    };
    // Each row gets its own book, so no dates carry over. The ASSERT also requires each date in
    // the table to be valid and new, since record() returns false for a repeated or impossible
    // date.
    for (const Case& c : cases) {
        DailyBook book;
        for (auto [date, score] : c.played) ASSERT_TRUE(book.record(date, score));
        EXPECT_EQ(book.streak(*parseLocalDate(c.today)), c.streak) << c.today;
    }
    DailyBook book;
    EXPECT_TRUE(book.record("2027-01-01", 300));
    EXPECT_FALSE(book.record("2027-01-01", 900)) << "a second attempt is practice";
    EXPECT_TRUE(book.record("2027-01-02", 500));
    EXPECT_TRUE(book.record("2027-01-05", 500));
    EXPECT_EQ(book.scoreOn("2027-01-01"), 300);
    // Two days share the score 500, and the earlier one is expected. The refused 900 must not
    // count either, or 2027-01-01 would win.
    EXPECT_EQ(book.bestDay(), (std::pair<std::string, int>{"2027-01-02", 500}));
    EXPECT_FALSE(book.record("2027-02-30", 1));
    std::vector<std::string> problems;
    EXPECT_EQ(DailyBook::read(book.write(), problems), book);
    // The first entry is well formed. The key that is no date and the score that is text make the
    // two expected problems. The same list was passed to the read above, so that read must have
    // added nothing.
    DailyBook::read(R"({"2027-01-01": 5, "nonsense": 3, "2027-01-02": "x"})", problems);
    EXPECT_EQ(problems.size(), 2u);
}

TEST(DailyBook, DatesRoundTripThroughDayNumbers) {
    // Starting at -800 covers days before 1970, where a division that rounds toward zero would go
    // wrong. The step of 97 lands on different days and months while keeping the loop short.
    for (long d = -800; d < 800000; d += 97) EXPECT_EQ(daysFromEpoch(dateFromEpochDays(d)), d);
    EXPECT_EQ(daysFromEpoch({1970, 1, 1}), 0);
    EXPECT_EQ(daysFromEpoch({2027, 1, 3}) - daysFromEpoch({2026, 12, 31}), 3);
}

// Three games scoring 100, 200 and 300, one achievement and one daily score, next to plain
// settings. The stored best of 300 agrees with the highest game. The import counts expected below
// (3, 1 and 1) come from here, so changing this data means changing them too.
nlohmann::json samplePrefs() {
    RecordBook book;
    for (int i = 0; i < 3; ++i) {
        FinishedGame g;
        g.score = 100 * (i + 1);
        g.moves = 10 + i;
        g.date = "2027-01-0" + std::to_string(i + 1) + "T10:00:00";
        g.deal = "RBDNFU3Z";
        g.replay = "AFFBCCDD";
        book.add(g);
    }
    book.unlock("first_game", "2027-01-01T10:00:00");
    const StoredRecords s = book.write();
    return {{"LaunchCount", 7},
            {"Theme", "light"},
            {"bestscore_classic", 300},
            {kRecordedGamesKey, s.games},
            {kRecordTotalsKey, s.totals},
            {kRecordAchievementsKey, s.achievements},
            {kDailyScoresKey, R"({"2027-01-02":200})"}};
}

TEST(PlayerData, ExportWipeImportRestoresAndASecondImportAddsNothing) {
    const nlohmann::json before = samplePrefs();
    const nlohmann::json file = exportPlayerData(before);
    nlohmann::json wiped = nlohmann::json::object();
    const ImportReport first = importPlayerData(file, wiped);
    EXPECT_FALSE(first.rejected);
    EXPECT_EQ(first.gamesTaken, 3);
    EXPECT_EQ(first.achievementsTaken, 1);
    EXPECT_EQ(first.dailyDaysTaken, 1);
    EXPECT_TRUE(first.refused.empty()) << first.summary();
    EXPECT_EQ(wiped, before);

    // Importing into the prefs that the first import filled: the three games must be recognised as
    // already present, not added under new numbers.
    const ImportReport second = importPlayerData(file, wiped);
    EXPECT_EQ(second.gamesTaken, 0);
    EXPECT_EQ(second.gamesAlreadyHere, 3);
    // One sum stands in for three checks against zero, which works because these are counts of
    // things taken.
    EXPECT_EQ(second.achievementsTaken + second.dailyDaysTaken + second.settingsTaken, 0);
    EXPECT_EQ(wiped, before);
}

// The file is valid as a whole but carries three bad parts: a setting that is an array, an
// unfinished game that is not XML, and a game without a score or date. Each is refused alone and
// the import goes on. The lower best score of 10 must not replace 5000.
TEST(PlayerData, MergesKeepingWhatIsHereAndRefusingBadParts) {
    nlohmann::json here = samplePrefs();
    here["bestscore_classic"] = 5000;
    here["GameData"] = "<resources/>";
    nlohmann::json file = exportPlayerData(samplePrefs());
    file["settings"]["bestscore_classic"] = 10;
    file["settings"]["Nested"] = nlohmann::json::array();
    file["unfinished"]["game"] = "not xml";
    file["games"].push_back({{"n", 9}, {"mode", "classic"}});
    const ImportReport r = importPlayerData(file, here);
    EXPECT_EQ(here["bestscore_classic"], 5000) << "a best score only rises";
    EXPECT_EQ(here["GameData"], "<resources/>");
    EXPECT_FALSE(here.contains("Nested"));
    EXPECT_GE(r.refused.size(), 3u) << r.summary();

    nlohmann::json untouched = samplePrefs();
    // In turn: not an object, no format at all, a foreign format name, a format that is a number,
    // and a version given as text. The same prefs are reused throughout, so a rejected import that
    // changed anything would show.
    for (const nlohmann::json& bad :
         {nlohmann::json(3), nlohmann::json::object(),
          nlohmann::json{{"format", "other"}, {"version", 1}},
          nlohmann::json{{"format", 3}, {"version", 1}},
          nlohmann::json{{"format", "kestrune-player-data"}, {"version", "1"}}}) {
        EXPECT_TRUE(importPlayerData(bad, untouched).rejected);
        EXPECT_EQ(untouched, samplePrefs());
    }
}

}  // namespace
