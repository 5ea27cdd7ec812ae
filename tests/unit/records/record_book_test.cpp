/*
 * Tests the book of finished games: numbering, top lists, per-mode totals, and reading back what
 * was written. Most tests fill a RecordBook through the game() helper, turn it into StoredRecords
 * with write(), sometimes damage one of the stored JSON texts, and read it again. The games and
 * the totals are stored apart, so damage to one can be survived with help from the other. The last
 * two tests leave the book aside and check the JSON form of a single FinishedGame.
 */
#include "records/record_book.h"

#include <gtest/gtest.h>

namespace Norvane::Kestrune {
namespace {

// The number is left unset because the book assigns it on add(), counting from 1. Tests that need
// a number without a book set it themselves.
FinishedGame game(GameMode mode, int score, int lines = 0, int largest = 0,
                  GameEnd end = GameEnd::noSpace) {
    FinishedGame g;
    g.mode = mode;
    g.score = score;
    g.moves = score / 10;
    g.linesCleared = lines;
    g.largestClear = largest;
    g.durationSec = 30.0;
    g.date = "2026-12-24T10:00:00";
    g.end = end;
    return g;
}

TEST(RecordBook, EveryEndIsStoredAndReadBackAsItWas) {
    RecordBook book;
    book.add(game(GameMode::classic, 120, 2, 1, GameEnd::noSpace));
    book.add(game(GameMode::bomb, 80, 1, 1, GameEnd::bomb));
    book.add(game(GameMode::timer, 300, 5, 3, GameEnd::time));
    std::vector<std::string> problems;
    RecordBook again = RecordBook::read(book.write(), problems);
    EXPECT_TRUE(problems.empty());
    ASSERT_EQ(again.games().size(), 3u);
    EXPECT_EQ(again.games(), book.games());
    EXPECT_EQ(again.games()[1].end, GameEnd::bomb);
    EXPECT_EQ(again.games()[2].end, GameEnd::time);
    // Hexa has no games here, so this also shows that a mode without any survives the round trip.
    for (GameMode m : kRecordModes) EXPECT_EQ(again.totals(m), book.totals(m));
    EXPECT_EQ(again.nextNumber(), 4u);
}

// Thirteen classic games are numbered 1 to 13 in the order added, so the 200s are games 2, 3 and 6
// and must appear in that order. The three lowest scores, 20, 10 and 5, fall off the list of ten.
TEST(RecordBook, TopTenOrdersByScoreAndPutsTheEarlierOfEqualScoresFirst) {
    RecordBook book;
    const int scores[] = {50, 200, 200, 10, 300, 200, 70, 70, 90, 40, 60, 20, 5};
    for (int s : scores) book.add(game(GameMode::classic, s));
    book.add(game(GameMode::hexa, 999));  // another mode's list
    const auto& top = book.leaderboard(GameMode::classic);
    ASSERT_EQ(top.size(), 10u);
    std::vector<std::pair<int, uint64_t>> got;
    for (const FinishedGame& g : top) got.emplace_back(g.score, g.number);
    const std::vector<std::pair<int, uint64_t>> want = {{300, 5}, {200, 2}, {200, 3}, {200, 6},
                                                        {90, 9},  {70, 7},  {70, 8},  {60, 11},
                                                        {50, 1},  {40, 10}};
    EXPECT_EQ(got, want);
    ASSERT_EQ(book.leaderboard(GameMode::hexa).size(), 1u);
    EXPECT_TRUE(book.leaderboard(GameMode::timer).empty());
}

TEST(RecordBook, KeepsTheLastGamesButTotalsAndTopCountEveryGame) {
    RecordBook book;
    book.add(game(GameMode::classic, 5000));  // the best, soon out of the list
    for (size_t i = 0; i < RecordBook::kKeptGames + 20; ++i) book.add(game(GameMode::classic, 10));
    EXPECT_EQ(book.games().size(), RecordBook::kKeptGames);
    // One game plus kKeptGames + 20 more makes kKeptGames + 21 in all. The oldest 21 are dropped,
    // so the list now starts at number 22.
    EXPECT_EQ(book.games().front().number, 22u);
    const ModeTotals& t = book.totals(GameMode::classic);
    EXPECT_EQ(t.games, static_cast<int>(RecordBook::kKeptGames) + 21);
    EXPECT_EQ(t.bestScore, 5000);
    EXPECT_EQ(t.top.front().score, 5000);
    std::vector<std::string> problems;
    // The 5000 game is gone from the list, so the totals must come from their own stored text;
    // counting the list again would lose it.
    RecordBook again = RecordBook::read(book.write(), problems);
    EXPECT_EQ(again.totals(GameMode::classic), t);
    EXPECT_EQ(again.nextNumber(), book.nextNumber());
}

TEST(RecordBook, ADamagedGameIsDroppedAloneAndTheTotalsSurvive) {
    RecordBook book;
    book.add(game(GameMode::classic, 100, 4, 2));
    book.add(game(GameMode::classic, 200, 6, 3));
    book.add(game(GameMode::timer, 50));
    StoredRecords stored = book.write();
    auto list = nlohmann::json::parse(stored.games);
    list[1]["score"] = "lots";  // wrong type
    list[2].erase("mode");      // missing field
    list.push_back(42);         // not a game at all
    list.push_back(list[0]);    // the same game twice
    stored.games = list.dump();
    std::vector<std::string> problems;
    RecordBook again = RecordBook::read(stored, problems);
    // Five entries give three problems: the repeated game is dropped without being reported. Only
    // the first game is left.
    EXPECT_EQ(problems.size(), 3u);
    ASSERT_EQ(again.games().size(), 1u);
    EXPECT_EQ(again.games()[0].score, 100);
    // The totals keep the damaged games.
    EXPECT_EQ(again.totals(GameMode::classic).games, 2);
    EXPECT_EQ(again.totals(GameMode::classic).totalLines, 10);
    EXPECT_EQ(again.totals(GameMode::timer).games, 1);
    // Game 1 alone survives, yet numbering goes on at 4, so the numbers of dropped games are not
    // given out again.
    EXPECT_EQ(again.nextNumber(), 4u);
}

TEST(RecordBook, DamagedTotalsAreCountedAgainFromTheListAndGarbageReadsAsEmpty) {
    RecordBook book;
    book.add(game(GameMode::classic, 100, 4, 2));
    book.add(game(GameMode::hexa, 60, 1, 1));
    book.unlock("first_clear", "2026-12-24T10:00:00");
    StoredRecords stored = book.write();
    auto totals = nlohmann::json::parse(stored.totals);
    // A negative count makes the classic totals unusable. The list still holds the one classic
    // game, so counting it again gives the same totals as before.
    totals["classic"]["games"] = -3;
    stored.totals = totals.dump();
    std::vector<std::string> problems;
    RecordBook again = RecordBook::read(stored, problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(again.totals(GameMode::classic), book.totals(GameMode::classic));
    EXPECT_EQ(again.totals(GameMode::hexa), book.totals(GameMode::hexa));
    EXPECT_EQ(again.unlocked().at("first_clear"), "2026-12-24T10:00:00");

    // Without this the count below would include the problem from the first read.
    problems.clear();
    // One text does not parse, one is an array and one is a bare string. Reading reports three
    // problems and returns an empty book that numbers from 1, instead of throwing.
    RecordBook garbage = RecordBook::read({"{not json", "[1,2]", "\"x\""}, problems);
    EXPECT_EQ(problems.size(), 3u);
    EXPECT_TRUE(garbage.games().empty());
    EXPECT_EQ(garbage.overallTotals().games, 0);
    EXPECT_EQ(garbage.nextNumber(), 1u);
}

TEST(RecordBook, FiguresBeyondTheirOwnTypeAreRefusedNotWrapped) {
    // Each would wrap to a small or negative figure if it were checked through another type;
    // the sanitized build also stops on the overflow of adding the next game to it.
    struct Case {
        const char* field;
        // Kept as text so that the JSON parser chooses the number type: large whole numbers become
        // unsigned 64-bit values, -1 a signed one and 1.5 a floating one. For example, 4294967296
        // is 2^32 and would become 0 if cut to 32 bits, while 2147483648 is one more than a 32-bit
        // int can hold.
        const char* value;
    } cases[] = {
        {"games", "18446744073709551615"},
        {"games", "4294967296"},
        {"games", "2147483648"},
        {"score", "18446744073709551615"},
        {"score", "9223372036854775808"},
        {"lines", "18446744073709551615"},
        {"best", "4294967295"},
        {"bestClear", "18446744073709551615"},
        {"games", "1.5"},
        {"sec", "-1"},
    };
    RecordBook book;
    book.add(game(GameMode::classic, 100, 4, 2));
    const StoredRecords stored = book.write();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.value);
        // A fresh copy for each case, so that the damage from one does not reach the next.
        StoredRecords hostile = stored;
        auto totals = nlohmann::json::parse(hostile.totals);
        // Writing to a missing key would add it and leave the real figures intact, so a misspelt
        // field name has to stop the test here.
        ASSERT_TRUE(totals["classic"].contains(c.field));
        totals["classic"][c.field] = nlohmann::json::parse(c.value);
        hostile.totals = totals.dump();
        std::vector<std::string> problems;
        RecordBook again = RecordBook::read(hostile, problems);
        EXPECT_EQ(problems.size(), 1u);
        // Counted again from the listed game, and the next one adds up without overflow.
        EXPECT_EQ(again.totals(GameMode::classic), book.totals(GameMode::classic));
        again.add(game(GameMode::classic, 50));
        EXPECT_EQ(again.totals(GameMode::classic).games, 2);
        EXPECT_EQ(again.totals(GameMode::classic).totalScore, 150);
    }
}

TEST(FinishedGameJson, RefusesEachFieldOutOfShape) {
    const nlohmann::json good = finishedGameToJson(game(GameMode::bomb, 10, 1, 1, GameEnd::bomb));
    struct Case {
        const char* field;
        nlohmann::json value;
    };
    // Each row breaks one field by range, type or form: a zero number, unknown names, a date
    // without its T and seconds, a fraction where a whole number belongs, a number where a flag
    // belongs.
    const Case cases[] = {
        {"n", 0},
        {"mode", "chess"},
        {"end", "boredom"},
        {"date", "today"},
        {"date", "2026-12-24 10:00"},
        {"score", -1},
        {"moves", 1.5},
        {"lines", nullptr},
        {"largest", 7},
        {"sec", -2.0},
        {"sec", "1"},
        {"fair", "yes"},
        {"dead_deal", 1},
        {"hints", -1},
    };
    nlohmann::json base = good;
    // The helper's game has no number yet and zero is refused, so the base gets a valid one. It
    // must be accepted before the loop, otherwise the refusals below would prove nothing about the
    // changed field.
    base["n"] = 3;
    std::string why;
    ASSERT_TRUE(finishedGameFromJson(base, why)) << why;
    for (const Case& c : cases) {
        nlohmann::json bad = base;
        bad[c.field] = c.value;
        EXPECT_FALSE(finishedGameFromJson(bad, why)) << c.field << " = " << c.value.dump();
        EXPECT_FALSE(why.empty());
    }
}

// The three deal fields are optional when reading, unlike the mode, whose absence makes a game
// unreadable. Giving them values other than false and zero shows they are really stored and not
// just defaulted.
TEST(FinishedGameJson, KeepsTheDealFlagsAndReadsOlderRecordsWithout) {
    FinishedGame g = game(GameMode::classic, 120, 9, 3, GameEnd::noSpace);
    g.number = 4;
    g.fair = true;
    g.deadDeal = true;
    g.hints = 6;
    std::string why;
    EXPECT_EQ(finishedGameFromJson(finishedGameToJson(g), why), g) << why;
    // A record from before the flags: no fair deal, no dead deal, no hints.
    nlohmann::json older = finishedGameToJson(g);
    for (const char* key : {"fair", "dead_deal", "hints"}) older.erase(key);
    const auto read = finishedGameFromJson(older, why);
    ASSERT_TRUE(read) << why;
    EXPECT_FALSE(read->fair);
    EXPECT_FALSE(read->deadDeal);
    EXPECT_EQ(read->hints, 0);
}

}  // namespace
}  // namespace Norvane::Kestrune
