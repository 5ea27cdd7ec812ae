/*
 * Holds a deal from the start options until the boot hands it to the next game, and separately
 * moves the player's data between the prefs and a file. startWithDeal must run before
 * takeStartDeal, which empties the slot.
 */
#include "shell/deal_start.h"

#include <iostream>

#include "board/deal_code.h"
#include "platform/core/prefs_store.h"
#include "play/game_play.h"
#include "records/player_data_file.h"

namespace Norvane::Kestrune {

namespace {

// The deal of the command line, waiting for the boot.
std::optional<Deal> startDeal;

}  // namespace

// A code that does not read also clears a deal set by an earlier call.
bool startWithDeal(const std::string& code, std::string& why) {
    startDeal = parseDealCode(code, why);
    return startDeal.has_value();
}

void takeStartDeal() {
    // Whatever an earlier run in this process left asked for is void; only the start's deal
    // carries over, once.
    GamePlay::nextGame = {};
    GamePlay::nextGame.deal = startDeal;
    startDeal.reset();
}

int transferPlayerData(const platform::Options& options) {
    const std::filesystem::path prefsFile = platform::prefsFileFor(options);
    if (prefsFile.empty()) {
        std::cerr << "kestrune: no prefs file to take the player's data from or to\n";
        return 1;
    }
    platform::PrefsStore prefs(prefsFile);
    prefs.load();
    std::string why;
    // The export runs first, so with both options the file holds the data from before the import.
    // If it fails, the import is not tried.
    if (!options.exportFile.empty()) {
        if (!exportPlayerDataTo(options.exportFile, prefs, why)) {
            std::cerr << "kestrune: cannot export to " << options.exportFile << ": " << why << "\n";
            return 1;
        }
        std::cout << "exported the player's data to " << options.exportFile.string() << "\n";
    }
    if (!options.importFile.empty()) {
        const std::optional<ImportReport> report =
            importPlayerDataFrom(options.importFile, prefs, why);
        if (!report) {
            std::cerr << "kestrune: cannot import " << options.importFile << ": " << why << "\n";
            return 1;
        }
        prefs.flush();
        std::cout << report->summary() << "\n";
        // Entries may have been rejected while the others were imported, and prefs still dirty
        // after the flush were not written out; both count as failure, although the summary is
        // printed.
        if (report->rejected || prefs.dirty()) return 1;
    }
    return 0;
}

}  // namespace Norvane::Kestrune
