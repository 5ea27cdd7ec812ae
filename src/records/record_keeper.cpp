/*
 * Connects the running game to the record book. The book is read from the prefs when the component
 * awakes; after that the copy in memory leads, and the prefs are rewritten after a finished game
 * or a new unlock during play. Both paths gather facts, unlock what was newly earned and queue a
 * toast for each unlock. Toasts appear one at a time, chained by a timer.
 */
#include "records/record_keeper.h"

#include "appearance/audio_manager.h"
#include "appearance/sound_settings.h"
#include "navigation/game_controller.h"
#include "platform/core/log.h"
#include "platform/core/prefs_store.h"
#include "platform/engine.h"
#include "platform/scene/node.h"
#include "platform/services/app_services.h"
#include "platform/templates/template_fields.h"
#include "platform/templates/template_loader.h"
#include "records/achievement_toast.h"

namespace Norvane::Kestrune {

using nlohmann::json;
using platform::Engine;

platform::Handle<RecordKeeper> RecordKeeper::instance;

void RecordKeeper::readFields(const platform::TemplateFields& f) {
    toastTemplate = f.getString("toast", toastTemplate);
}

void RecordKeeper::awake() {
    // A second keeper destroys its own node and returns before reading the prefs, so the first one
    // keeps its place and its book.
    if (instance && instance.get() != this) {
        node().destroy();
        return;
    }
    instance = platform::Handle<RecordKeeper>(this);
    auto& prefs = Engine::get().prefs();
    const StoredRecords stored{prefs.getString(kRecordedGamesKey),
                               prefs.getString(kRecordTotalsKey),
                               prefs.getString(kRecordAchievementsKey)};
    std::vector<std::string> problems;
    book_ = RecordBook::read(stored, problems);
    // The damaged parts stay in the prefs as they are until the next game is recorded.
    for (const std::string& p : problems) platform::logWarning("records: " + p);
}

void RecordKeeper::onDestroy() {
    // Checked because a duplicate removed by awake() must not clear the handle of the keeper in
    // charge.
    if (instance.get() == this) instance.reset();
}

const FinishedGame& RecordKeeper::RecordGameOver(const GameSummary& game, GameEnd reason) {
    FinishedGame g;
    g.mode = game.mode;
    g.score = game.score;
    g.moves = game.moves;
    g.linesCleared = game.linesCleared;
    g.largestClear = game.largestClear;
    g.durationSec = game.durationSec;
    g.date = Engine::get().app().now().iso();
    g.end = reason;
    g.fair = game.fair;
    g.deadDeal = game.deadDeal;
    g.hints = game.hints;
    // This reference into the book's list stays valid below, as unlocking changes the achievement
    // map and not the list.
    const FinishedGame& stored = book_.add(std::move(g));
    lastRecorded_ = stored.number;
    GameSummary finished = game;
    finished.end = reason;
    // Runs after add(), so the facts come from a book that already holds this game, and before
    // store(), so the game and its unlocks are written together.
    unlockEarned(factsFor(book_, finished, true));
    store();
    platform::logInfo("records: game " + std::to_string(stored.number) + " (" +
                      std::string(gameModeName(stored.mode)) + ", " +
                      std::string(gameEndName(stored.end)) + ") scored " +
                      std::to_string(stored.score));
    return book_.games().back();
}

void RecordKeeper::ReportProgress(const GameSummary& game) {
    const size_t before = book_.unlocked().size();
    unlockEarned(factsFor(book_, game, false));
    // Unlocking can only add entries, so comparing sizes is enough to notice a change. Without
    // one, a move costs no write to the prefs.
    if (book_.unlocked().size() != before) store();
}

GameMode RecordKeeper::lastPlayedMode() const {
    return book_.games().empty() ? GameMode::classic : book_.games().back().mode;
}

void RecordKeeper::unlockEarned(const AchievementFacts& facts) {
    // Taken once, so achievements earned together carry the same date.
    const std::string now = Engine::get().app().now().iso();
    for (const Achievement* a : newlyEarned(book_, facts)) {
        book_.unlock(a->id, now);
        platform::logInfo(std::string("records: achievement ") + a->id + " unlocked");
        toastQueue_.push_back(a);
    }
    // While a toast is up, new unlocks just join the queue; the timer in showNextToast() gets to
    // them.
    if (!toast_ && !toastQueue_.empty()) showNextToast();
}

// Replaces all three texts from the book, so entries that read() dropped vanish from the prefs at
// the first call, which an unlock during play can also cause.
void RecordKeeper::store() {
    const StoredRecords s = book_.write();
    auto& prefs = Engine::get().prefs();
    prefs.setString(kRecordedGamesKey, s.games);
    prefs.setString(kRecordTotalsKey, s.totals);
    prefs.setString(kRecordAchievementsKey, s.achievements);
}

void RecordKeeper::showNextToast() {
    if (toastQueue_.empty()) return;
    GameController* gc = GameController::instance.get();
    platform::Node* canvas = gc ? gc->UICanvas.get() : nullptr;
    if (!canvas) {
        // With no canvas to show them on, the waiting toasts are discarded. The achievements are
        // already unlocked in the book, so just the notice is lost.
        toastQueue_.clear();
        return;
    }
    const Achievement* next = toastQueue_.front();
    toastQueue_.pop_front();
    auto created = platform::TemplateLoader(Engine::get().resources()).instantiate(toastTemplate);
    if (!created) {
        toastQueue_.clear();
        return;
    }
    platform::Node* toast = canvas->addChild(std::move(created));
    toast->setAsLastSibling();
    toast_ = platform::Handle<platform::Node>(toast);
    if (auto* view = toast->getComponent<AchievementToast>()) view->show(*next);
    if (AudioManager* audio = AudioManager::instance()) audio->PlayOneShotClip("reward");
    // The next one follows when this one has gone.
    invoke("NextToast", AchievementToast::kShownSec + 0.15f, [this] {
        // The handle is released first, so unlockEarned() can start a toast again once the queue
        // has run empty.
        toast_.reset();
        showNextToast();
    });
}

json RecordKeeper::describe() const {
    json games = json::array();
    for (const FinishedGame& g : book_.games()) games.push_back(finishedGameToJson(g));
    json totals = json::object(), leaderboard = json::object();
    // Goes through the fixed list of modes, so a mode never played appears here with zeros, while
    // the stored text omits it.
    for (GameMode m : kRecordModes) {
        const std::string name(gameModeName(m));
        const ModeTotals& t = book_.totals(m);
        totals[name] = {{"games", t.games},          {"score", t.totalScore},
                        {"best", t.bestScore},       {"lines", t.totalLines},
                        {"best_clear", t.bestClear}, {"sec", std::round(t.playSec * 10) / 10}};
        json top = json::array();
        for (const FinishedGame& g : t.top)
            top.push_back(
                {{"n", g.number}, {"score", g.score}, {"moves", g.moves}, {"date", g.date}});
        leaderboard[name] = top;
    }
    json achievements = json::array();
    for (const Achievement& a : achievementList()) {
        auto it = book_.unlocked().find(a.id);
        // A locked achievement has a null date, and "last" below is null until a game is recorded
        // in this run.
        achievements.push_back(
            {{"id", a.id},
             {"unlocked", it != book_.unlocked().end()},
             {"date", it != book_.unlocked().end() ? json(it->second) : json()}});
    }
    return {{"games", games},
            {"totals", totals},
            {"leaderboard", leaderboard},
            {"achievements", achievements},
            {"last", lastRecorded_ ? json(*lastRecorded_) : json()}};
}

}  // namespace Norvane::Kestrune
