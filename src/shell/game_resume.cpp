#include "shell/game_resume.h"

#include "board/game_mode.h"
#include "navigation/game_controller.h"
#include "navigation/settings_content.h"
#include "platform/core/log.h"
#include "platform/core/prefs_store.h"
#include "platform/engine.h"
#include "platform/resources/resources.h"
#include "platform/scene/node.h"
#include "play/board_choice.h"
#include "play/extra_manager.h"
#include "play/game_play.h"
#include "records/record_keeper.h"
#include "save/saved_game_check.h"
#include "shell/date_time_manager.h"

namespace Norvane::Kestrune {

namespace {

// Opens the play screen on the document just taken as the live one; false when it cannot.
bool openResumedGame() {
    GameController* gc = GameController::instance.get();
    platform::Node* screen = gc ? gc->SpawnUIScreen("GamePlay", true) : nullptr;
    if (!screen) {
        platform::logError("CheckForLastStatus: no play screen to resume the stored game on");
        return false;
    }
    screen->setActive(true);
    // No input wakes the window loop here: without a frame the new screen would never start,
    // and the board would never be rebuilt.
    platform::Engine::get().requestFrame();
    return true;
}

// Starts that began to rebuild the stored game and did not get as far as drawing it.
constexpr const char* kResumeAttemptsKey = "ResumeAttempts";
// Where a stored game that kept crashing its resume is kept, as damaged prefs are.
constexpr const char* kSetAsideGameKey = "GameDataSetAside";
constexpr int kMostFailedResumes = 2;

// Counts this attempt on disk before the rebuild, which is what may crash; false when the
// attempts before it failed often enough that the game must not be tried again.
bool countResumeAttempt(platform::PrefsStore& prefs, const std::string& stored) {
    const int failed = prefs.getInt(kResumeAttemptsKey, 0);
    if (failed >= kMostFailedResumes) {
        prefs.setString(kSetAsideGameKey, stored);
        prefs.deleteKey(kResumeAttemptsKey);
        platform::logError("CheckForLastStatus: the stored game stopped " + std::to_string(failed) +
                           " starts before it was drawn; it is kept as \"" + kSetAsideGameKey +
                           "\" and not resumed");
        return false;
    }
    prefs.setInt(kResumeAttemptsKey, failed + 1);
    prefs.flush();
    return true;
}

// A stored game whose cells its mode's board no longer has (a Hexa game from when Hexa played
// on the square board) would be nonsense on today's board: it ends here, counted in the records
// with its score, instead of being resumed.
bool endGameOfAnotherBoard(GameDataManager& data, const SavedGameDocument& doc) {
    const GameMode mode = gameModeFromStoredNumber(doc.currentMode().value_or(-1));
    const std::string board = boardCellsFor(mode);
    const nlohmann::json* cells = platform::Engine::get().resources().json(board);
    if (!cells || storedCellsFitBoard(doc, *cells)) return false;
    const int score = doc.currentScore().value_or(0);
    platform::logWarning("CheckForLastStatus: the stored " + std::string(gameModeName(mode)) +
                         " game has cells that " + board +
                         " does not; it ends here and its score of " + std::to_string(score) +
                         " goes into the records");
    if (RecordKeeper* keeper = RecordKeeper::instance.get()) {
        GameSummary summary;
        summary.mode = mode;
        summary.score = score;
        keeper->RecordGameOver(summary, GameEnd::noSpace);
    }
    auto& prefs = platform::Engine::get().prefs();
    const std::string bestKey = "bestscore_" + std::string(gameModeName(mode));
    if (score > prefs.getInt(bestKey, 0)) prefs.setInt(bestKey, score);
    data.ResetGameData();
    data.ActivingLastSession = false;
    return true;
}

}  // namespace

void installResumeFlow() {
    GameDataManager::resumeFlow = {&checkForLastStatus, &showInitialContent};
    // The play screen is built with the board of the mode about to be played.
    GameController::templateSwaps = [](const std::string& screen) {
        return screen == "GamePlay" ? boardSwapsFor(GamePlay::GamePlayMode)
                                    : platform::TemplateLoader::Swaps{};
    };
}

void checkForLastStatus(GameDataManager& data) {
    auto& prefs = platform::Engine::get().prefs();
    const std::string stored = prefs.getString("GameData", "");
    if (stored.empty()) return;

    std::optional<SavedGameDocument> parsed = SavedGameDocument::parse(stored);
    if (!parsed) {
        // Kept as it is: the same text is met again at the next start.
        platform::logWarning("CheckForLastStatus: the stored game does not parse; not resumed");
        return;
    }
    const SavedGameCheck check = checkSavedGame(*parsed);
    if (!check.worthResuming()) {
        platform::logInfo("CheckForLastStatus: stored game discarded (" + check.reason + ")");
        data.ResetGameData();
        data.ActivingLastSession = false;
        data.lastMoveData.clear();
        return;
    }
    if (endGameOfAnotherBoard(data, *parsed)) return;

    if (!countResumeAttempt(prefs, stored)) {
        data.ResetGameData();
        data.ActivingLastSession = false;
        return;
    }
    data.GameDoc = std::move(*parsed);
    data.PlayFromLastStatus = true;
    GamePlay::GamePlayMode = gameModeFromStoredNumber(data.GameDoc.currentMode().value_or(-1));
    // Set before the play screen comes to life: its controller shows the undo button from them.
    const std::string storedUndo = prefs.getString("lastMoveData", "");
    data.lastMoveData = isUsableUndoSnapshot(storedUndo) ? storedUndo : "";
    data.currentMoveData = data.GameDoc.toText();
    if (!openResumedGame()) {
        prefs.deleteKey(kResumeAttemptsKey);
        // Nothing changed in the store, so the game is offered again at the next start.
        data.GameDoc.reset();
        data.PlayFromLastStatus = false;
        data.lastMoveData.clear();
        data.currentMoveData.clear();
        return;
    }
    if (SettingsContent* settings = SettingsContent::instance.get()) settings->hideMainPanel();
    data.ActivingLastSession = true;
    // The screen starts, and rebuilds the board, in the next frame and is drawn with it; the
    // frame after that finds the resume survived.
    data.invoke("ResumeStarted", 0.f, [&data] {
        data.invoke("ResumeDrawn", 0.f,
                    [] { platform::Engine::get().prefs().deleteKey(kResumeAttemptsKey); });
    });
    // The trash of the new screen shows the stored count when it starts.
    if (ExtraManager* extra = ExtraManager::instance.get())
        extra->trashNum = ExtraManager::storedCount(data.GameDoc.trashNum().value_or(0));
    platform::logInfo("CheckForLastStatus: resumed a " +
                      std::string(gameModeName(GamePlay::GamePlayMode)) + " game with score " +
                      std::to_string(data.GameDoc.currentScore().value_or(0)));
}

bool offersReviewAtStart(bool activingLastSession, int hasReviewedApp, int lastOpenedDays) {
    return !activingLastSession && hasReviewedApp == 0 && lastOpenedDays > 0;
}

void showInitialContent(GameDataManager& data) {
    const int hasReviewedApp = platform::Engine::get().prefs().getInt("HasReviewedApp", 0);
    const DateTimeManager* dates = DateTimeManager::instance.get();
    const int lastOpenedDays = dates ? dates->lastOpenedDays : 0;
    const bool offer =
        offersReviewAtStart(data.ActivingLastSession, hasReviewedApp, lastOpenedDays);
    platform::logInfo(std::string("ShowInitialContent: review request ") +
                      (offer ? "offered" : "not offered") +
                      " (resumed: " + (data.ActivingLastSession ? "yes" : "no") +
                      ", reviewed: " + std::to_string(hasReviewedApp) +
                      ", days since last opened: " + std::to_string(lastOpenedDays) + ")");
    if (!offer) return;
    if (!platform::Engine::get().resources().exists("UIScreens/ReviewScreen")) {
        platform::logInfo("ShowInitialContent: there is no review screen to show");
        return;
    }
    if (GameController* gc = GameController::instance.get())
        gc->SpawnUIScreen("ReviewScreen", true);
}

}  // namespace Norvane::Kestrune
