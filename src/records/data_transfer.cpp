/*
 * Turns a flat prefs object into one versioned JSON document and merges such a document back.
 * Export separates the keys that hold records from plain settings and writes the records as nested
 * JSON. Import checks format and version before touching prefs, then merges settings, records,
 * daily scores and the unfinished game in turn. Each stage reads the local data first and adds to
 * it, counting what it took and listing what it refused in the report.
 */
#include "records/data_transfer.h"

#include <set>
#include <tuple>

#include "records/daily_book.h"
#include "records/record_book.h"
#include "save/saved_game_check.h"
#include "save/saved_game_document.h"

namespace Norvane::Kestrune {

namespace {

constexpr const char* kFormat = "kestrune-player-data";
constexpr int kVersion = 1;
constexpr const char* kGameKey = "GameData";
constexpr const char* kUndoKey = "lastMoveData";
constexpr std::string_view kBestPrefix = "bestscore_";

// A key listed here never travels as a setting: export leaves it out of the settings and import
// refuses it there, so a settings entry cannot overwrite records around their own checks. A new
// key that holds records belongs in this list.
bool isRecordKey(const std::string& key) {
    return key == kRecordedGamesKey || key == kRecordTotalsKey || key == kRecordAchievementsKey ||
           key == kDailyScoresKey || key == kGameKey || key == kUndoKey;
}

std::string text(const nlohmann::json& prefs, const char* key) {
    auto it = prefs.find(key);
    return it != prefs.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// What makes two records one game, whichever machine numbered them.
using GameId = std::tuple<std::string, GameMode, int, int, std::string>;
GameId idOf(const FinishedGame& g) {
    return {g.date, g.mode, g.score, g.moves, g.deal};
}

// Empty text becomes null in the export, and the import's dumped() turns null back into empty
// text, so a part that was never stored makes the round trip.
nlohmann::json parsedOrNull(const std::string& s) {
    return s.empty() ? nlohmann::json(nullptr) : nlohmann::json::parse(s, nullptr, false);
}

}  // namespace

nlohmann::json exportPlayerData(const nlohmann::json& prefs) {
    nlohmann::json settings = nlohmann::json::object();
    // Values that are neither text nor whole numbers are left out, matching the types the import
    // accepts.
    for (const auto& [key, value] : prefs.items())
        if (!isRecordKey(key) && (value.is_string() || value.is_number_integer()))
            settings[key] = value;
    std::vector<std::string> problems;
    // The records are read and written back instead of copied, so the export carries what
    // RecordBook kept of them. The problems found on the way are not reported.
    const RecordBook book =
        RecordBook::read({text(prefs, kRecordedGamesKey), text(prefs, kRecordTotalsKey),
                          text(prefs, kRecordAchievementsKey)},
                         problems);
    const StoredRecords stored = book.write();
    return {{"format", kFormat},
            {"version", kVersion},
            {"settings", settings},
            {"games", parsedOrNull(stored.games)},
            {"totals", parsedOrNull(stored.totals)},
            {"achievements", parsedOrNull(stored.achievements)},
            {"daily", parsedOrNull(text(prefs, kDailyScoresKey))},
            {"unfinished", {{"game", text(prefs, kGameKey)}, {"undo", text(prefs, kUndoKey)}}}};
}

std::string ImportReport::summary() const {
    if (rejected)
        return "nothing imported: " + (refused.empty() ? std::string("not an export") : refused[0]);
    std::string s =
        "imported " + std::to_string(gamesTaken) + " games (" + std::to_string(gamesAlreadyHere) +
        " already here), " + std::to_string(achievementsTaken) + " achievements, " +
        std::to_string(dailyDaysTaken) + " daily scores, " + std::to_string(settingsTaken) +
        " settings" + (unfinishedGameTaken ? ", the unfinished game" : "");
    if (!refused.empty()) {
        // Each reason is added with a closing semicolon and the last one is removed, giving ";
        // refused: first; second".
        s += "; refused:";
        for (const std::string& r : refused) s += " " + r + ";";
        s.pop_back();
    }
    return s;
}

ImportReport importPlayerData(const nlohmann::json& in, nlohmann::json& prefs) {
    ImportReport report;
    // The order matters: contains() guards the lookups in a const object, and the type test guards
    // get(). A rejected document returns before prefs is changed.
    if (!in.is_object() || !in.contains("format") || in["format"] != kFormat ||
        !in.contains("version") || !in["version"].is_number_integer() ||
        in["version"].get<int64_t>() < 1 || in["version"].get<int64_t>() > kVersion) {
        report.rejected = true;
        report.refused.push_back("the file is not player data this game wrote");
        return report;
    }
    if (!prefs.is_object()) prefs = nlohmann::json::object();

    // Settings: the file's value wins (the player asked for it), except that a best score
    // only ever rises.
    if (auto s = in.find("settings"); s != in.end() && s->is_object()) {
        for (const auto& [key, value] : s->items()) {
            // Whole numbers must fit 32 bits; anything larger is refused by name, as are booleans,
            // fractions and nested values.
            const bool number = value.is_number_integer() && value.get<int64_t>() >= INT32_MIN &&
                                value.get<int64_t>() <= INT32_MAX;
            if (isRecordKey(key) || key.empty() || (!number && !value.is_string())) {
                report.refused.push_back("setting '" + key + "'");
                continue;
            }
            // With a best score of 900 here and 700 in the file, the 900 stays; with 1200 in the
            // file, the 1200 is written. The comparison needs whole numbers on both sides.
            if (key.rfind(kBestPrefix, 0) == 0 && number && prefs.contains(key) &&
                prefs[key].is_number_integer() && prefs[key].get<int64_t>() >= value.get<int64_t>())
                continue;
            // An equal value is skipped so that settingsTaken counts real changes, and importing
            // the same file again reports none.
            if (prefs.contains(key) && prefs[key] == value) continue;
            prefs[key] = value;
            ++report.settingsTaken;
        }
    } else if (in.contains("settings")) {
        report.refused.push_back("the settings (not an object)");
    }

    std::vector<std::string> problems;
    RecordBook book =
        RecordBook::read({text(prefs, kRecordedGamesKey), text(prefs, kRecordTotalsKey),
                          text(prefs, kRecordAchievementsKey)},
                         problems);
    // The identities of the local games are collected once, so each game in the file costs one
    // lookup instead of a pass over the book.
    std::set<GameId> here;
    for (const FinishedGame& g : book.games()) here.insert(idOf(g));

    // The file's records are read as the game reads its own: each damaged part alone.
    auto dumped = [&](const char* key) {
        auto it = in.find(key);
        return it == in.end() || it->is_null() ? std::string() : it->dump();
    };
    std::vector<std::string> theirProblems;
    const RecordBook theirs = RecordBook::read(
        {dumped("games"), dumped("totals"), dumped("achievements")}, theirProblems);
    for (const std::string& p : theirProblems) report.refused.push_back(p);
    bool recordsChanged = false;
    for (const FinishedGame& g : theirs.games()) {
        if (here.count(idOf(g))) {
            ++report.gamesAlreadyHere;
            continue;
        }
        // Adding the identity at once also catches a game that the file itself lists twice: the
        // second copy counts as already here.
        here.insert(idOf(g));
        book.add(g);
        ++report.gamesTaken;
        recordsChanged = true;
    }
    // Best figures are merged from the totals as well as through the games, so a best whose game
    // is not in the file's list still counts.
    for (GameMode mode : kRecordModes)
        if (book.raiseBest(mode, theirs.totals(mode).bestScore, theirs.totals(mode).bestClear))
            recordsChanged = true;
    for (const auto& [id, date] : theirs.unlocked()) {
        auto mine = book.unlocked().find(id);
        // An unlock date is replaced only by an earlier one. Such a replacement counts as taken,
        // just like an achievement that was still locked here.
        if (mine != book.unlocked().end() && mine->second <= date) continue;
        book.setUnlockDate(id, date);
        ++report.achievementsTaken;
        recordsChanged = true;
    }
    // The three record keys are written together, and only after a change, so an import that
    // brings nothing new leaves their stored text as it was.
    if (recordsChanged) {
        const StoredRecords out = book.write();
        prefs[kRecordedGamesKey] = out.games;
        prefs[kRecordTotalsKey] = out.totals;
        prefs[kRecordAchievementsKey] = out.achievements;
    }

    std::vector<std::string> dailyProblems;
    DailyBook days = DailyBook::read(text(prefs, kDailyScoresKey), dailyProblems);
    const DailyBook theirDays = DailyBook::read(dumped("daily"), dailyProblems);
    for (const std::string& p : dailyProblems) report.refused.push_back(p);
    for (const auto& [date, score] : theirDays.days())
        if (days.record(date, score)) ++report.dailyDaysTaken;
    if (report.dailyDaysTaken > 0) prefs[kDailyScoresKey] = days.write();

    // The unfinished game here is never replaced; the file's is taken only where there is none.
    if (auto u = in.find("unfinished"); u != in.end() && u->is_object()) {
        const std::string game = text(*u, "game");
        const std::string undo = text(*u, "undo");
        // The saved game must both parse and pass the damage check before the local state is
        // looked at, so a damaged one is reported as damaged even while a game is in progress
        // here.
        const auto parsed = game.empty() ? std::nullopt : SavedGameDocument::parse(game);
        if (!game.empty() && (!parsed || findSavedGameDamage(*parsed))) {
            report.refused.push_back("the unfinished game (damaged)");
        } else if (!game.empty()) {
            if (!text(prefs, kGameKey).empty()) {
                report.refused.push_back("the unfinished game (one is in progress here)");
            } else {
                prefs[kGameKey] = game;
                // The undo key is written in either case: an unusable snapshot becomes empty text,
                // so no undo left from another game stays beside the imported one.
                prefs[kUndoKey] = isUsableUndoSnapshot(undo) ? undo : std::string();
                report.unfinishedGameTaken = true;
            }
        }
    }
    return report;
}

}  // namespace Norvane::Kestrune
