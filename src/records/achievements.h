#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "records/game_end.h"

namespace Norvane::Kestrune {

class RecordBook;

// What the achievement conditions look at: one game (running or just finished) and the record
// around it.
struct AchievementFacts {
    GameSummary game;
    // Finished games before this one, plus one when this one has finished.
    int gamesFinished = 0;
    // All-time lines, this game's included.
    int64_t totalLines = 0;
    // Whether a game of classic, timer, hexa and bomb (the modes the menu starts) has been
    // finished, this one included when it has.
    bool finishedEveryMenuMode = false;
};

// One achievement: its id (stored with the unlock date), the keys of its name and its
// condition text, its icon glyph and badge colour, and the condition.
struct Achievement {
    const char* id;
    const char* nameKey;
    const char* textKey;
    const char* glyph;  // the sprite drawn on the badge
    const char* color;  // "#RRGGBB", the badge's colour once unlocked
    bool (*earned)(const AchievementFacts& facts);
};

// Every achievement, in the order the achievements screen lists them.
std::span<const Achievement> achievementList();
const Achievement* findAchievement(const std::string& id);

// The facts for a running game (`finished` false) or one that has just been added to the
// book (`finished` true: the book already holds it).
AchievementFacts factsFor(const RecordBook& book, const GameSummary& game, bool finished);

// The achievements the facts earn that the book has not unlocked yet, in list order.
std::vector<const Achievement*> newlyEarned(const RecordBook& book, const AchievementFacts& facts);

}  // namespace Norvane::Kestrune
