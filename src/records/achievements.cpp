/*
 * Holds the fixed table of achievements and decides which of them a game has earned. factsFor
 * joins one game's summary with the totals of the record book, and newlyEarned runs each condition
 * over those facts, passing over what the book already has. Nothing here changes the book: until
 * the caller records an unlock, the same facts give the same achievements again.
 */
#include "records/achievements.h"

#include <array>

#include "records/record_book.h"

namespace Norvane::Kestrune {

namespace {

// Thresholds of the conditions, named for the tests and the texts.
constexpr int kBigClear = 3;
// The score steps are lower bounds, not bands: a first game of 10000 points earns all three at
// once.
constexpr int kScoreBronze = 1000;
constexpr int kScoreSilver = 5000;
constexpr int kScoreGold = 10000;
constexpr int kLongGameMoves = 150;
constexpr int kRegularGames = 10;
constexpr int kDevotedGames = 100;
constexpr int64_t kManyLines = 500;
constexpr int kTimeToSpareSec = 60;

// The order is the order on screen. The ids are what the book's unlocks are matched against, so
// renaming one makes an earlier unlock count as not earned. The conditions capture nothing, which
// lets them be stored as plain function pointers.
constexpr std::array<Achievement, 13> kAchievements = {{
    {"first_clear", "AchFirstClear", "AchFirstClearText", "icon_ach_line", "#34A6EE",
     [](const AchievementFacts& f) { return f.game.largestClear >= 1; }},
    {"double_clear", "AchDoubleClear", "AchDoubleClearText", "icon_ach_double", "#2DB46A",
     [](const AchievementFacts& f) { return f.game.largestClear >= 2; }},
    {"triple_clear", "AchTripleClear", "AchTripleClearText", "icon_ach_triple", "#8D55DA",
     [](const AchievementFacts& f) { return f.game.largestClear >= kBigClear; }},
    {"score_1000", "AchScore1000", "AchScore1000Text", "icon_star", "#F57A2A",
     [](const AchievementFacts& f) { return f.game.score >= kScoreBronze; }},
    {"score_5000", "AchScore5000", "AchScore5000Text", "icon_ach_plane", "#9CA7BF",
     [](const AchievementFacts& f) { return f.game.score >= kScoreSilver; }},
    {"score_10000", "AchScore10000", "AchScore10000Text", "icon_trophy", "#F6C12C",
     [](const AchievementFacts& f) { return f.game.score >= kScoreGold; }},
    {"long_game", "AchLongGame", "AchLongGameText", "icon_ach_road", "#17B2A7",
     [](const AchievementFacts& f) { return f.game.moves >= kLongGameMoves; }},
    {"games_10", "AchGames10", "AchGames10Text", "icon_gamepad", "#3E66DA",
     [](const AchievementFacts& f) { return f.gamesFinished >= kRegularGames; }},
    {"games_100", "AchGames100", "AchGames100Text", "icon_ach_crown", "#E5539F",
     [](const AchievementFacts& f) { return f.gamesFinished >= kDevotedGames; }},
    {"lines_500", "AchLines500", "AchLines500Text", "icon_ach_layers", "#9CCB2F",
     [](const AchievementFacts& f) { return f.totalLines >= kManyLines; }},
    {"bomb_defused", "AchBombDefused", "AchBombDefusedText", "icon_bomb", "#E5414F",
     [](const AchievementFacts& f) { return f.game.bombsDefused >= 1; }},
    {"time_to_spare", "AchTimeToSpare", "AchTimeToSpareText", "icon_clock", "#1FA760",
     [](const AchievementFacts& f) {
         // Strictly more than the threshold: 60 seconds left is not enough, 61 is. The default of
         // -1, for a board never emptied, fails as well.
         return f.game.mode == GameMode::timer && f.game.boardClearedSecLeft > kTimeToSpareSec;
     }},
    {"all_modes", "AchAllModes", "AchAllModesText", "icon_ach_compass", "#F5851E",
     [](const AchievementFacts& f) { return f.finishedEveryMenuMode; }},
}};

}  // namespace

std::span<const Achievement> achievementList() {
    return kAchievements;
}

const Achievement* findAchievement(const std::string& id) {
    for (const Achievement& a : kAchievements)
        if (id == a.id) return &a;
    return nullptr;
}

AchievementFacts factsFor(const RecordBook& book, const GameSummary& game, bool finished) {
    AchievementFacts f;
    f.game = game;
    const ModeTotals all = book.overallTotals();
    f.gamesFinished = all.games;
    // A finished game is already in the book's total, so adding its lines again would count them
    // twice. With 480 lines in the book, a running game reaches 500 once it has cleared 20.
    f.totalLines = all.totalLines + (finished ? 0 : game.linesCleared);
    f.finishedEveryMenuMode = true;
    // The plus mode is left out on purpose of the rule; one listed mode without a finished game is
    // enough to make the fact false.
    for (GameMode m : {GameMode::classic, GameMode::timer, GameMode::hexa, GameMode::bomb})
        if (book.totals(m).games == 0) f.finishedEveryMenuMode = false;
    return f;
}

// The pointers lead into the static table, so they stay valid after the vector is gone.
std::vector<const Achievement*> newlyEarned(const RecordBook& book, const AchievementFacts& facts) {
    std::vector<const Achievement*> earned;
    for (const Achievement& a : kAchievements)
        if (!book.unlocked().count(a.id) && a.earned(facts)) earned.push_back(&a);
    return earned;
}

}  // namespace Norvane::Kestrune
