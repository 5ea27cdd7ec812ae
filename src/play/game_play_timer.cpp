// Timer mode on the play controller: the bar's time value, its start, pause and end.

#include <algorithm>
#include <cstdio>

#include "board/timer_rules.h"
#include "platform/ads/ad_service.h"
#include "platform/core/log.h"
#include "platform/engine.h"
#include "platform/scene/node.h"
#include "platform/time/clock.h"
#include "platform/ui/image.h"
#include "play/game_play.h"
#include "play/play_sound.h"
#include "play/time_bar.h"

namespace Norvane::Kestrune {

namespace {

constexpr platform::Color kBarGreen{0.235294f, 0.611765f, 0.0588235f, 1.f};
constexpr platform::Color kBarRed{0.854902f, 0.180392f, 0.180392f, 1.f};
constexpr const char* kTimerWarningClip = "timer_warning";

}  // namespace

// The TimeBar sits on the parent of the Timer node. Null when either is missing, so callers test
// it.
TimeBar* GamePlay::timeBar() const {
    platform::Node* bar = Timer.get();
    platform::Node* panel = bar ? bar->parent() : nullptr;
    return panel ? panel->getComponent<TimeBar>() : nullptr;
}

void GamePlay::setUpTimer() {
    if (GamePlayMode != GameMode::timer) return;
    if (platform::Node* bar = Timer.get()) {
        BarImage = platform::Handle<platform::Image>(bar->getComponent<platform::Image>());
        if (platform::Node* panel = bar->parent()) panel->setActive(true);
    }
    SetTimer(0);
}

// Adds seconds to the time left and starts the bar's run anew from there; 0 just restarts it from
// the present value. With 50 s left of 60, adding 20 gives 60, not 70. The inner max keeps the
// upper bound from falling below 0, which std::clamp does not allow.
void GamePlay::SetTimer(int timerToIncrease) {
    if (GamePlayMode != GameMode::timer) return;
    TimeBar* bar = timeBar();
    if (bar) bar->stop();
    TimerValue = std::clamp(TimerValue + timerToIncrease, 0, std::max(0, TotalTimerValue));
    const float width = barWidthFor(TimerValue, TotalTimerValue);
    // Set before BarProgress, so a run that starts in the red gives no warning sound, while one
    // lifted out of the red can warn again.
    redWarned_ = barIsRed(width);
    BarProgress(width);
    if (!bar) return;
    // The callbacks hold a handle and test it, as the bar may call them when this controller is
    // gone.
    platform::Handle<GamePlay> self(this);
    bar->run(
        width, static_cast<float>(TimerValue),
        [self](float progress) {
            if (GamePlay* play = self.get()) play->BarProgress(progress);
        },
        [self] {
            if (GamePlay* play = self.get()) play->OnBarCompelete();
        });
    // applyTimerPause is called when a hold begins or ends, so a hold that already stands must be
    // put on the new run here.
    if (isGamePaused || coveredByCard_) bar->pause();
}

void GamePlay::RestartTimer(int _timerValue) {
    if (TimeBar* bar = timeBar()) bar->stop();
    TimerValue = _timerValue;
    SetTimer(0);
}

void GamePlay::resettime() {
    if (GamePlayMode != GameMode::timer) return;
    TimerValue = kRetryTimerSec;
    SetTimer(0);
}

void GamePlay::TogglePauseGame(bool paused) {
    isGamePaused = paused;
    // The play time stops for this pause only; a card noticed in update holds the bar but not the
    // tally.
    tally_.notePause(paused, platform::Engine::get().clock().gameTimeSec());
    applyTimerPause();
}

void GamePlay::update(float) {
    readPlayKeys();
    const bool covered = !platform::Engine::get().ads().cardShowing().empty();
    if (covered == coveredByCard_) return;
    coveredByCard_ = covered;
    applyTimerPause();
}

// The bar runs on only when both holds are gone: closing a card during a pause leaves it held.
void GamePlay::applyTimerPause() {
    if (GamePlayMode != GameMode::timer) return;
    TimeBar* bar = timeBar();
    if (!bar) return;
    const TimeBar::State was = bar->state();
    if (isGamePaused || coveredByCard_)
        bar->pause();
    else
        bar->resume();
    // A call that changed nothing, such as a second reason to hold, is not logged.
    if (bar->state() == was) return;
    // The time left to the hundredth, so a hold can be checked where the clock is real.
    const platform::Node* node = Timer.get();
    // TimerValue has whole seconds only, so the time is worked back from the width: half of
    // kFullBarWidth with a total of 60 gives 30.00.
    const float width = node ? node->rect().sizeDelta.x : 0.f;
    char line[80];
    std::snprintf(line, sizeof line, "timer %s with %.2f s left",
                  bar->state() == TimeBar::State::Paused ? "held" : "runs on",
                  width * static_cast<float>(TotalTimerValue) / kFullBarWidth);
    platform::logInfo(line);
}

void GamePlay::BarProgress(float progress) {
    const bool red = barIsRed(progress);
    if (platform::Image* image = BarImage.get()) image->color = red ? kBarRed : kBarGreen;
    if (platform::Node* bar = Timer.get()) bar->rect().sizeDelta.x = progress;
    TimerValue = secondsForWidth(progress, TotalTimerValue);
    // The warning sounds once on entering the red, not at every progress call; SetTimer decides
    // whether it may sound again.
    if (red && !redWarned_) {
        redWarned_ = true;
        PlayOneShotClip(kTimerWarningClip);
    }
    if (TimeBar* bar = timeBar()) bar->showClock(TimerValue, red);
}

void GamePlay::OnBarCompelete() {
    TimerValue = 0;
    // Time can run out while another ending is under way; that ending stands and no second one
    // starts.
    if (isGameEnding()) return;
    startGameOver(GameEnd::time);
}

void GamePlay::stopTimer() {
    if (TimeBar* bar = timeBar()) bar->stop();
}

}  // namespace Norvane::Kestrune
