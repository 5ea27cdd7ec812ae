/*
 * Turns button taps into calls on the attached GamePlay and paints that controller's playback
 * state back onto the bar. Until attach hands over the controller, the handler, the per-frame
 * update and the painting all return early. show keeps the position, speed and pause flag it
 * painted, and update compares them with the playback, so a frame without a change repaints
 * nothing. markSteps needs attach first, because it scales the timeline by the playback's length.
 */
#include "play/replay_bar.h"

#include <algorithm>
#include <memory>
#include <string>

#include "appearance/sound_settings.h"
#include "navigation/input_manager.h"
#include "platform/scene/node.h"
#include "platform/templates/template_fields.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_copy.h"
#include "play/game_launch.h"
#include "play/game_play.h"

namespace Norvane::Kestrune {

namespace {

// The fill and the marks are both placed from this width, in x from -150 to 150, so they line up.
constexpr float kTimelineWidth = 300.f;

// The click sounds only once canInput agrees, so a refused tap stays silent. Without an input
// manager no tap is accepted.
bool acceptTap() {
    if (!InputManager::instance || !InputManager::instance->canInput(0.2f, true)) return false;
    SoundSettings::PlayButtonClickSound();
    return true;
}

}  // namespace

void ReplayBar::readFields(const platform::TemplateFields& f) {
    f.reference("txtAt", txtAt, platform::PathFrom::TemplateRoot);
    f.reference("txtSpeed", txtSpeed, platform::PathFrom::TemplateRoot);
    f.reference("pauseIcon", pauseIcon, platform::PathFrom::TemplateRoot);
    f.reference("fill", fill, platform::PathFrom::TemplateRoot);
    f.reference("marks", marks, platform::PathFrom::TemplateRoot);
}

void ReplayBar::attach(GamePlay& play) {
    play_ = platform::Handle<GamePlay>(&play);
    // The template's one mark is the pattern the review's marks are copied from.
    if (platform::Node* row = marks.get())
        if (!row->children().empty()) row->children().front()->setActive(false);
    show();
}

// True means the name belongs to this bar, even when acceptTap refused the tap. Before attach
// every name is left unhandled.
bool ReplayBar::callHandler(std::string_view name) {
    GamePlay* play = play_.get();
    if (!play) return false;
    if (name == "OnReplayLeavePressed") {
        if (acceptTap()) leaveWatchedGame();
    } else if (name == "OnReplayPausePressed") {
        if (acceptTap()) play->toggleReplayPause();
    } else if (name == "OnReplayStepPressed") {
        if (acceptTap()) play->stepReplay();
    } else if (name == "OnReplaySpeedPressed") {
        // The speed doubles from 1 to 2 to 4, then goes back to 1.
        if (acceptTap())
            play->setReplaySpeed(play->playback().speed == 4 ? 1 : play->playback().speed * 2);
    } else {
        return false;
    }
    show();
    return true;
}

void ReplayBar::update(float) {
    const GamePlay* play = play_.get();
    if (!play) return;
    const GamePlay::Playback& p = play->playback();
    if (p.at != shownAt_ || p.speed != shownSpeed_ || p.paused != shownPaused_) show();
}

// Marks add up over calls: nothing here removes those of an earlier one.
void ReplayBar::markSteps(const std::vector<size_t>& steps) {
    platform::Node* row = marks.get();
    const GamePlay* play = play_.get();
    if (!row || !play || row->children().empty()) return;
    // At least 1, so that an empty playback does not divide by zero below.
    const size_t of = std::max<size_t>(1, play->playback().of);
    // The template holds one mark; each marked step gets a copy of it along the timeline.
    const platform::Node& sample = *row->children().front();
    for (size_t step : steps) {
        std::unique_ptr<platform::Node> copy = platform::copyUiTree(sample);
        if (!copy) continue;
        platform::Node* mark = row->addChild(std::move(copy));
        mark->setName("Mark_" + std::to_string(step));
        // The half puts a mark in the middle of its step's slot: of 10 steps, step 0 lies at -150
        // + 300 * 0.05 = -135 and step 9 at 135.
        const float x = -kTimelineWidth / 2 +
                        kTimelineWidth * (static_cast<float>(step) + 0.5f) / static_cast<float>(of);
        mark->rect().anchoredPosition = {x, 0.f};
        mark->setActive(true);
    }
}

void ReplayBar::show() {
    const GamePlay* play = play_.get();
    if (!play) return;
    const GamePlay::Playback& p = play->playback();
    shownAt_ = p.at;
    shownSpeed_ = p.speed;
    shownPaused_ = p.paused;
    if (platform::Text* at = txtAt.get())
        at->setText(std::to_string(std::min(p.at, p.of)) + " / " + std::to_string(p.of));
    if (platform::Text* speed = txtSpeed.get()) speed->setText(std::to_string(p.speed) + "\u00D7");
    if (platform::Node* icon = pauseIcon.get())
        if (auto* image = icon->getComponent<platform::Image>())
            image->sprite = p.paused ? "icon_play" : "icon_pause";
    if (platform::Node* bar = fill.get()) {
        const float done =
            p.of == 0 ? 0.f : static_cast<float>(std::min(p.at, p.of)) / static_cast<float>(p.of);
        // Width and centre change together so that the left end stays put: half done gives a width
        // of 150 around x = -75, which is -150 to 0 with a centred pivot.
        bar->rect().sizeDelta = {kTimelineWidth * done, bar->rect().sizeDelta.y};
        bar->rect().anchoredPosition = {-kTimelineWidth / 2 + kTimelineWidth * done / 2,
                                        bar->rect().anchoredPosition.y};
    }
}

}  // namespace Norvane::Kestrune
