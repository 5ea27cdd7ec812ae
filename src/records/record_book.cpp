/*
 * Keeps the finished games, the per-mode totals and the unlock dates, and converts them to and
 * from three JSON texts. Reading rebuilds the book part by part: the game list first, since
 * damaged or missing totals are recounted from it, then the totals, the achievements and last the
 * next game number, which depends on both games and totals. Adding a game updates the number,
 * totals, top list and bounded list together. The totals do not shrink when an old game leaves the
 * list, so the two can differ.
 */
#include "records/record_book.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

namespace Norvane::Kestrune {

using nlohmann::json;

namespace {

// Parses a stored text; nothing for an empty text, an empty value and a problem for garbage.
std::optional<json> parseStored(const std::string& text, const char* key,
                                std::vector<std::string>& problems) {
    if (text.empty()) return std::nullopt;
    // The false argument turns parse exceptions off; bad text gives a discarded value, tested
    // next.
    json v = json::parse(text, nullptr, false);
    if (v.is_discarded()) {
        problems.push_back(std::string(key) + ": not JSON; read as empty");
        return std::nullopt;
    }
    return v;
}

// A thousand years of play; anything above comes from a damaged store.
constexpr double kMostPlaySec = 1000.0 * 365 * 24 * 3600;

bool earlierIsBetter(const FinishedGame& a, const FinishedGame& b) {
    // Higher scores come first, then lower numbers: game 7 with 900 goes before game 12 with 900,
    // and both before a game with 850.
    return a.score != b.score ? a.score > b.score : a.number < b.number;
}

// Totals read from a hand-edited store may sit at the top of their range: they stop there.
template <class T>
T saturatingAdd(T total, T more) {
    // Comparing with max - more avoids the overflow itself, provided `more` is not negative. For a
    // 32-bit int, 2147483640 plus 10 stops at 2147483647.
    return total > std::numeric_limits<T>::max() - more ? std::numeric_limits<T>::max()
                                                        : total + more;
}

// Used both for a new game and for a recount, so the two build their figures alike. The top list
// is not touched here; callers follow up with insertIntoTop.
void addToTotals(ModeTotals& t, const FinishedGame& g) {
    t.games = saturatingAdd(t.games, 1);
    t.totalScore = saturatingAdd<int64_t>(t.totalScore, g.score);
    t.bestScore = std::max(t.bestScore, g.score);
    t.totalLines = saturatingAdd<int64_t>(t.totalLines, g.linesCleared);
    t.bestClear = std::max(t.bestClear, g.largestClear);
    t.playSec += g.durationSec;
}

json totalsToJson(const ModeTotals& t) {
    json top = json::array();
    for (const FinishedGame& g : t.top) top.push_back(finishedGameToJson(g));
    // These member names must match the ones totalsFromJson looks up, or the mode is counted again
    // on the next read. Play time is kept to a tenth of a second: 12.34 is stored as 12.3.
    return {{"games", t.games},
            {"score", t.totalScore},
            {"best", t.bestScore},
            {"lines", t.totalLines},
            {"bestClear", t.bestClear},
            {"sec", std::round(t.playSec * 10.0) / 10.0},
            {"top", top}};
}

// A stored figure in the range of the type it is kept in. The range is checked in that type's
// terms: a huge unsigned number must not pass by wrapping to a small or negative one.
template <class T>
bool readNumber(const json& v, const char* key, T& out) {
    auto it = v.find(key);
    if (it == v.end()) return false;
    if constexpr (std::is_integral_v<T>) {
        // Only whole numbers from 0 up are stored unsigned.
        if (!it->is_number_unsigned()) return false;
        const auto n = it->get<uint64_t>();
        // Tested before the cast: 4294967297 would become 1 in a 32-bit int, but here it exceeds
        // the maximum and is refused. `out` is written only on success.
        if (n > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
        out = static_cast<T>(n);
    } else {
        if (!it->is_number()) return false;
        const double d = it->get<double>();
        if (!std::isfinite(d) || d < 0) return false;
        out = static_cast<T>(d);
    }
    return true;
}

std::optional<ModeTotals> totalsFromJson(const json& v, GameMode mode, std::string& why,
                                         std::vector<std::string>& problems) {
    ModeTotals t;
    if (!v.is_object() || !readNumber(v, "games", t.games) ||
        !readNumber(v, "score", t.totalScore) || !readNumber(v, "best", t.bestScore) ||
        !readNumber(v, "lines", t.totalLines) || !readNumber(v, "bestClear", t.bestClear) ||
        !readNumber(v, "sec", t.playSec)) {
        why = "a figure is missing, negative or not a number";
        return std::nullopt;
    }
    if (t.playSec > kMostPlaySec) {
        why = "the play time is beyond belief";
        return std::nullopt;
    }
    auto top = v.find("top");
    // A missing or non-array top list is accepted as empty and does not spoil the mode's figures.
    // Entries pass through insertIntoTop, so the result is ordered, free of repeated numbers and
    // within kTopSize whatever order the text had.
    if (top != v.end() && top->is_array()) {
        for (const json& entry : *top) {
            std::string entryWhy;
            auto g = finishedGameFromJson(entry, entryWhy);
            if (g && g->mode == mode)
                insertIntoTop(t.top, *g, RecordBook::kTopSize);
            else
                problems.push_back(std::string(kRecordTotalsKey) + "." +
                                   std::string(gameModeName(mode)) +
                                   ": a top entry dropped: " + (g ? "of another mode" : entryWhy));
        }
    }
    return t;
}

}  // namespace

void insertIntoTop(std::vector<FinishedGame>& top, const FinishedGame& game, size_t size) {
    // The number identifies a game, so offering the same one twice changes nothing.
    for (const FinishedGame& g : top)
        if (g.number == game.number) return;
    // The list must already be in earlierIsBetter order for this search. A full list grows by one
    // for a moment; a game worse than the rest lands last and is cut off again.
    top.insert(std::upper_bound(top.begin(), top.end(), game, earlierIsBetter), game);
    if (top.size() > size) top.resize(size);
}

RecordBook RecordBook::read(const StoredRecords& stored, std::vector<std::string>& problems) {
    RecordBook book;
    if (auto list = parseStored(stored.games, kRecordedGamesKey, problems)) {
        if (!list->is_array()) {
            problems.push_back(std::string(kRecordedGamesKey) + ": not a list; read as empty");
        } else {
            for (size_t i = 0; i < list->size(); ++i) {
                std::string why;
                if (auto g = finishedGameFromJson((*list)[i], why))
                    book.games_.push_back(std::move(*g));
                else
                    problems.push_back(std::string(kRecordedGamesKey) + "[" + std::to_string(i) +
                                       "] dropped: " + why);
            }
        }
    }
    // Oldest first, one entry per number, at most the kept count.
    std::stable_sort(
        book.games_.begin(), book.games_.end(),
        [](const FinishedGame& a, const FinishedGame& b) { return a.number < b.number; });
    // unique compares neighbours, so it needs the sort above. As that sort is stable, the entry
    // stored first survives among equal numbers.
    book.games_.erase(std::unique(book.games_.begin(), book.games_.end(),
                                  [](const FinishedGame& a, const FinishedGame& b) {
                                      return a.number == b.number;
                                  }),
                      book.games_.end());
    // The newest games are at the back, so the surplus leaves from the front: of 503 games the
    // first 3 go.
    if (book.games_.size() > kKeptGames)
        book.games_.erase(book.games_.begin(), book.games_.end() - static_cast<long>(kKeptGames));

    std::optional<json> totals = parseStored(stored.totals, kRecordTotalsKey, problems);
    if (totals && !totals->is_object()) {
        problems.push_back(std::string(kRecordTotalsKey) + ": not an object; counted again");
        totals.reset();
    }
    // Each mode takes one of three ways: readable totals are used as stored, a mode absent from a
    // readable object is skipped, and damaged or wholly missing totals are recounted. A recount
    // sees just the kept games, so its figures can be lower than the lost ones.
    for (GameMode mode : kRecordModes) {
        const std::string name(gameModeName(mode));
        std::optional<ModeTotals> t;
        if (totals && totals->contains(name)) {
            std::string why;
            t = totalsFromJson((*totals)[name], mode, why, problems);
            if (!t)
                problems.push_back(std::string(kRecordTotalsKey) + "." + name +
                                   " counted again from the listed games: " + why);
        } else if (totals) {
            continue;  // never played
        }
        if (!t) {
            // No stored totals at all (an older store) or damaged ones: the list is what is left.
            ModeTotals rebuilt;
            for (const FinishedGame& g : book.games_)
                if (g.mode == mode) {
                    addToTotals(rebuilt, g);
                    insertIntoTop(rebuilt.top, g, kTopSize);
                }
            // A mode with no listed games gets no entry; totals() answers with zeros for it.
            if (rebuilt.games == 0) continue;
            t = std::move(rebuilt);
        }
        book.totals_[mode] = std::move(*t);
    }

    if (auto ach = parseStored(stored.achievements, kRecordAchievementsKey, problems)) {
        if (!ach->is_object()) {
            problems.push_back(std::string(kRecordAchievementsKey) + ": not an object; none read");
        } else {
            for (auto it = ach->begin(); it != ach->end(); ++it) {
                if (it.value().is_string())
                    book.unlocked_[it.key()] = it.value().get<std::string>();
                else
                    problems.push_back(std::string(kRecordAchievementsKey) + "." + it.key() +
                                       " dropped: the date is not a text");
            }
        }
    }

    // The next number must lie above those in the list and the top lists, or insertIntoTop would
    // take a new game for an old one and ignore it. The sum of games played is a further lower
    // bound: with 620 games counted and the list lost, numbering goes on at 621 or higher.
    uint64_t counted = 0;
    for (auto& [mode, t] : book.totals_) {
        counted += static_cast<uint64_t>(t.games);
        for (const FinishedGame& g : t.top)
            book.nextNumber_ = std::max(book.nextNumber_, g.number + 1);
    }
    book.nextNumber_ = std::max(book.nextNumber_, counted + 1);
    if (!book.games_.empty())
        book.nextNumber_ = std::max(book.nextNumber_, book.games_.back().number + 1);
    return book;
}

StoredRecords RecordBook::write() const {
    json games = json::array();
    for (const FinishedGame& g : games_) games.push_back(finishedGameToJson(g));
    json totals = json::object();
    // Modes without an entry are left out, which read() takes as never played.
    for (const auto& [mode, t] : totals_) totals[std::string(gameModeName(mode))] = totalsToJson(t);
    json ach = json::object();
    for (const auto& [id, date] : unlocked_) ach[id] = date;
    return {games.dump(), totals.dump(), ach.dump()};
}

const FinishedGame& RecordBook::add(FinishedGame game) {
    game.number = nextNumber_++;
    // The first game of a mode creates its entry here, starting from zeros.
    ModeTotals& t = totals_[game.mode];
    addToTotals(t, game);
    // Must come before the move below, which gives the game's contents away.
    insertIntoTop(t.top, game, kTopSize);
    games_.push_back(std::move(game));
    if (games_.size() > kKeptGames) games_.erase(games_.begin());
    // The reference points into the list, so a later add() can invalidate it or leave it on
    // another game.
    return games_.back();
}

const ModeTotals& RecordBook::totals(GameMode mode) const {
    // A static object, so the returned reference stays valid for a mode without an entry.
    static const ModeTotals kNone;
    auto it = totals_.find(mode);
    return it == totals_.end() ? kNone : it->second;
}

ModeTotals RecordBook::overallTotals() const {
    ModeTotals all;
    for (const auto& [mode, t] : totals_) {
        all.games = saturatingAdd(all.games, t.games);
        all.totalScore = saturatingAdd(all.totalScore, t.totalScore);
        all.bestScore = std::max(all.bestScore, t.bestScore);
        all.totalLines = saturatingAdd(all.totalLines, t.totalLines);
        all.bestClear = std::max(all.bestClear, t.bestClear);
        all.playSec += t.playSec;
    }
    return all;
}

bool RecordBook::unlock(const std::string& id, const std::string& date) {
    // emplace leaves an existing entry alone, so the first unlock date stays; setUnlockDate() is
    // the call that overwrites one.
    return unlocked_.emplace(id, date).second;
}

}  // namespace Norvane::Kestrune
