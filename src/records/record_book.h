#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "records/finished_game.h"

namespace Norvane::Kestrune {

// All-time figures of one mode. They are kept apart from the bounded list of games, so they
// stay whole when old games leave the list or a stored game is damaged.
struct ModeTotals {
    int games = 0;
    int64_t totalScore = 0;
    int bestScore = 0;
    int64_t totalLines = 0;
    int bestClear = 0;
    double playSec = 0.0;
    // The ten best games, best first; among equal scores the earlier game first.
    std::vector<FinishedGame> top;

    bool operator==(const ModeTotals&) const = default;
};

// The prefs texts the records live in, one per key.
struct StoredRecords {
    std::string games;         // "RecordedGames": JSON array of games, oldest first
    std::string totals;        // "RecordTotals": JSON object, one member per mode name
    std::string achievements;  // "RecordAchievements": JSON object, id -> unlock date
};

// The prefs keys of StoredRecords.
inline constexpr const char* kRecordedGamesKey = "RecordedGames";
inline constexpr const char* kRecordTotalsKey = "RecordTotals";
inline constexpr const char* kRecordAchievementsKey = "RecordAchievements";

// The record of finished games: the last kKeptGames games, the all-time totals and top ten per
// mode, and the unlocked achievements with their dates. Plain values; the record keeper reads
// and writes it through the prefs.
class RecordBook {
  public:
    static constexpr size_t kKeptGames = 500;
    static constexpr size_t kTopSize = 10;

    // Reads the stored texts. Each damaged part is dropped alone, with one line per problem in
    // `problems`: a game that does not read leaves the others and the totals as they are; a
    // mode whose totals do not read is counted again from the games still listed; an
    // unreadable text reads as empty. Never throws.
    static RecordBook read(const StoredRecords& stored, std::vector<std::string>& problems);
    StoredRecords write() const;

    // Adds a game that has just ended: gives it the next number, appends it (the oldest game
    // leaves the list past kKeptGames), adds it to its mode's totals and top ten. Returns the
    // game as stored.
    const FinishedGame& add(FinishedGame game);

    // Oldest first.
    const std::vector<FinishedGame>& games() const { return games_; }
    // The totals of a mode (zeros for a mode never played).
    const ModeTotals& totals(GameMode mode) const;
    // The totals of every mode added up; its top list is left empty.
    ModeTotals overallTotals() const;
    // The top ten of a mode, best first.
    const std::vector<FinishedGame>& leaderboard(GameMode mode) const { return totals(mode).top; }

    // Achievement id -> the date it was unlocked.
    const std::map<std::string, std::string>& unlocked() const { return unlocked_; }
    // Records an unlock; false (nothing changes) when the id is already unlocked.
    bool unlock(const std::string& id, const std::string& date);

    uint64_t nextNumber() const { return nextNumber_; }

    // An import's all-time bests of a mode, taken where they beat ours; true when any did.
    bool raiseBest(GameMode mode, int bestScore, int bestClear);
    // Sets an achievement's unlock date, unlocking it if it was not.
    void setUnlockDate(const std::string& id, const std::string& date) { unlocked_[id] = date; }

  private:
    std::vector<FinishedGame> games_;
    std::map<GameMode, ModeTotals> totals_;
    std::map<std::string, std::string> unlocked_;
    uint64_t nextNumber_ = 1;
};

// Inserts `game` into a top list (best first, ties by number), keeping at most `size` entries.
void insertIntoTop(std::vector<FinishedGame>& top, const FinishedGame& game, size_t size);

}  // namespace Norvane::Kestrune
