#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Norvane::Kestrune {

// Everything the player has, as one JSON document that can leave the machine and come back:
// the settings, the records with their replays and achievements, the daily scores and the
// unfinished game. Works on the flat prefs object (PrefsStore::toJson), so it needs no engine.

// The export of a prefs object.
nlohmann::json exportPlayerData(const nlohmann::json& prefs);

// What an import took and what it refused, one line each, for the log and the player.
struct ImportReport {
    int gamesTaken = 0;
    int gamesAlreadyHere = 0;
    int achievementsTaken = 0;
    int dailyDaysTaken = 0;
    int settingsTaken = 0;
    bool unfinishedGameTaken = false;
    std::vector<std::string> refused;
    // A document that is not an export at all: nothing was changed.
    bool rejected = false;

    std::string summary() const;
};

// Merges an export into a prefs object. Every part is checked on its own and a bad one is
// refused alone; games already here (the same end time, mode, score and deal) are not added
// again, the better best score of each mode is kept, and nothing already here is lost: an
// unfinished game here stays, and an achievement keeps its earlier date.
ImportReport importPlayerData(const nlohmann::json& exported, nlohmann::json& prefs);

}  // namespace Norvane::Kestrune
