#include "play/time_bar.h"

#include "board/timer_rules.h"
#include "platform/core/log.h"
#include "platform/engine.h"
#include "platform/scene/node.h"
#include "platform/services/app_services.h"
#include "platform/templates/template_fields.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"

namespace Norvane::Kestrune {

namespace {

bool sameColor(const platform::Color& a, const platform::Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

}  // namespace

void TimeBar::readFields(const platform::TemplateFields& f) {
    // The clock is a text below the panel.
    f.reference("clock", clock);
    warningColor_ = f.getColor("clockWarningColor", warningColor_);
}

void TimeBar::run(float fromWidth, float seconds, std::function<void(float)> onProgress,
                  std::function<void()> onEnd) {
    stop();
    platform::Handle<TimeBar> self(this);
    setState(State::Running);
    // The only tween of the panel: stopping, pausing and resuming all of them is the bar's.
    tween()
        .value(fromWidth, 0.f, seconds, std::move(onProgress))
        .setEase(platform::Ease::Linear)
        .setOnComplete([self, onEnd = std::move(onEnd)] {
            if (TimeBar* bar = self.get()) bar->setState(State::Stopped);
            if (onEnd) onEnd();
        });
}

void TimeBar::stop() {
    tween().stopAll();
    setState(State::Stopped);
}

void TimeBar::pause() {
    if (state_ != State::Running) return;
    tween().pauseAll();
    setState(State::Paused);
}

void TimeBar::resume() {
    if (state_ != State::Paused) return;
    tween().resumeAll();
    setState(State::Running);
}

void TimeBar::onDestroy() {
    setState(State::Stopped);
}

void TimeBar::setState(State state) {
    // A phone must not dim and lock while the clock runs; a paused or ended game lets it.
    if ((state == State::Running) != (state_ == State::Running))
        platform::Engine::get().app().keepScreenOn(state == State::Running);
    state_ = state;
}

void TimeBar::showClock(int seconds, bool warning) {
    platform::Text* text = clock.get();
    if (!text) return;
    // The warning also shows in the text itself, for players who cannot tell the colours.
    text->setText(warning ? "! " + clockText(seconds) : clockText(seconds));
    if (!warning_) boldCalm_ = text->bold;
    text->bold = warning || boldCalm_;
    // The calm colour is the theme's: kept aside while the clock warns (and taken again when the
    // theme repaints the text meanwhile), given back when it calms down.
    if (warning) {
        if (!sameColor(text->color, warningColor_)) calmColor_ = text->color;
        text->color = warningColor_;
        warning_ = true;
    } else if (warning_) {
        text->color = calmColor_;
        warning_ = false;
    }
}

}  // namespace Norvane::Kestrune
