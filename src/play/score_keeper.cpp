#include "play/score_keeper.h"

#include <algorithm>

#include "platform/core/prefs_store.h"
#include "platform/engine.h"
#include "platform/scene/component.h"
#include "platform/scene/node.h"
#include "platform/ui/text.h"
#include "play/localized_text.h"
#include "play/play_feedback.h"

namespace Norvane::Kestrune {

namespace {

constexpr double kCountStepSec = 0.001;

}  // namespace

std::string ScoreKeeper::bestScoreKey(GameMode mode) {
    return "bestscore_" + std::string(gameModeName(mode));
}

std::string ScoreKeeper::lastScoreKey(GameMode mode) {
    return "lastscore_" + std::string(gameModeName(mode));
}

void ScoreKeeper::begin(GameMode mode, platform::Handle<platform::Text> scoreText,
                        platform::Handle<platform::Text> bestText) {
    mode_ = mode;
    scoreText_ = scoreText;
    bestText_ = bestText;
    best_ = platform::Engine::get().prefs().getInt(bestScoreKey(mode_), 0);
    bestAtStart_ = best_;
    newBestShown_ = false;
    showBest();
}

void ScoreKeeper::set(int score) {
    score_ = score;
    // A score set back to nothing starts a new game, which must beat today's best.
    if (score == 0) {
        bestAtStart_ = best_;
        newBestShown_ = false;
    }
    show(score_);
}

void ScoreKeeper::award(int points) {
    countUps_.erase(std::remove_if(countUps_.begin(), countUps_.end(),
                                   [](const platform::RoutineHandle& h) { return !h.running(); }),
                    countUps_.end());
    const platform::RoutineHandle started = owner_.startRoutine(countUp(points));
    if (started.running()) countUps_.push_back(started);
}

platform::Routine ScoreKeeper::countUp(int points) {
    const int previous = score_;
    score_ += points;
    platform::Engine::get().prefs().setInt(lastScoreKey(mode_), score_);
    if (platform::Text* text = scoreText_.get()) text->node().rect().scale = {1.2f, 1.2f};
    // Ten equal steps, one a frame, up to the score this award made. Counting on to a score
    // that later awards keep raising would leave a small award's count running for seconds,
    // fighting the newer counts over the text. A step of at least 1 keeps an odd award moving.
    const int target = score_;
    const int step = std::max(1, points / 10);
    for (int counter = previous; counter <= target; counter += step) {
        show(counter);
        co_await platform::WaitSeconds{kCountStepSec};
    }
    settle();
}

void ScoreKeeper::finishCountUp() {
    for (platform::RoutineHandle& countUp : countUps_) countUp.stop();
    countUps_.clear();
    settle();
}

void ScoreKeeper::settle() {
    show(score_);
    if (platform::Text* text = scoreText_.get()) text->node().rect().scale = {1.f, 1.f};
    if (score_ > best_) {
        best_ = score_;
        platform::Engine::get().prefs().setInt(bestScoreKey(mode_), best_);
        showBest();
    }
    // The first time a game passes a best that was there before it (a first game has none).
    if (!newBestShown_ && bestAtStart_ > 0 && score_ > bestAtStart_) {
        newBestShown_ = true;
        if (auto* feedback = owner_.node().getComponent<PlayFeedback>()) feedback->showNewBest();
    }
}

void ScoreKeeper::show(int score) {
    if (platform::Text* text = scoreText_.get()) text->setText(std::to_string(score));
}

void ScoreKeeper::showBest() {
    if (platform::Text* text = bestText_.get())
        showLocalized(*text, "TxtBestNum", {std::to_string(best_)});
}

}  // namespace Norvane::Kestrune
