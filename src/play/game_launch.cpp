/*
 * Places the chosen game in the static GamePlay::nextGame, then clears the live game data and
 * replaces all open screens with the play screen. The order matters: nextGame has to be filled
 * before the screen opens. Watching differs from playing only in carrying decoded steps and no
 * daily date.
 */
#include "play/game_launch.h"

#include "board/replay_log.h"
#include "navigation/game_controller.h"
#include "platform/core/log.h"
#include "play/game_play.h"
#include "save/game_data_manager.h"

namespace Norvane::Kestrune {

namespace {

void openPlayScreen(GameMode mode) {
    // Checked before anything is cleared, so a failed launch leaves the data manager's game as it
    // was.
    GameController* gc = GameController::instance.get();
    if (!gc) {
        platform::logError("no screen controller to open the play screen with");
        return;
    }
    GamePlay::GamePlayMode = mode;
    // The new game starts from a blank board, whatever the last one left in memory; the
    // stored game stays in the prefs until this one's first move replaces it.
    if (GameDataManager* data = GameDataManager::instance.get()) {
        data->GameDoc.reset();
        data->PlayFromLastStatus = false;
        data->lastMoveData.clear();
        data->currentMoveData.clear();
    }
    gc->replaceAllWith("GamePlay");
}

}  // namespace

void playDeal(const Deal& deal, const std::string& dailyDate) {
    GamePlay::nextGame = {deal, dailyDate, std::nullopt};
    platform::logInfo("Playing deal " + dealCode(deal) +
                      (dailyDate.empty() ? "" : " (the challenge of " + dailyDate + ")"));
    openPlayScreen(deal.mode);
}

bool watchGame(const FinishedGame& game, std::string& why) {
    std::string codeWhy;
    const std::optional<Deal> deal = parseDealCode(game.deal, codeWhy);
    if (!deal) {
        why = "the game has no deal code";
        return false;
    }
    std::optional<ReplayLog> steps = ReplayLog::decode(game.replay, why);
    if (!steps || steps->empty()) {
        // The decoder's own reason is kept when it gave one; this text covers a log that decoded
        // to no steps.
        if (why.empty()) why = "the game kept no steps";
        return false;
    }
    // The steps are moved, as they are not needed again; the deal is copied, so its mode can still
    // be read below.
    GamePlay::nextGame = {deal, "", std::move(steps)};
    platform::logInfo("Watching game " + std::to_string(game.number) + " (deal " + game.deal + ")");
    openPlayScreen(deal->mode);
    return true;
}

void leaveWatchedGame() {
    if (GameController* gc = GameController::instance.get()) gc->replaceAllWith("MainScreen");
}

}  // namespace Norvane::Kestrune
