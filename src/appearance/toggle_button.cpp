/*
 * Drives a two-position switch whose state is the knob's x alone: negative is off, positive is on,
 * and no separate flag is stored. The x the knob has at start() fixes half the travel, which
 * bounds later motion and scales the track tint. Taps and finished drags choose an end and pass
 * through settle(), which starts the slide and reports the status through a virtual hook. The
 * track is repainted from the knob's live position on each update, so its colour follows drags and
 * tweens alike.
 */
#include "appearance/toggle_button.h"

#include <algorithm>
#include <cmath>

#include "appearance/theme_manager.h"
#include "platform/core/log.h"
#include "platform/engine.h"
#include "platform/input/ui_dispatcher.h"
#include "platform/scene/node.h"
#include "platform/templates/template_fields.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"

namespace Norvane::Kestrune {

namespace {
constexpr float kKnobMotionSec = 0.5f;
}

void ToggleButton::readFields(const platform::TemplateFields& f) {
    f.reference("btnToggleGraphics", btnToggleGraphics);
    if (!f.raw("onColor")) return;
    onColor_ = f.getColor("onColor", onColor_);
    const nlohmann::json* off = f.raw("offColors");
    if (!off || !off->is_array() || off->size() != 2 ||
        !platform::parseColorValue((*off)[0], offColors_[0]) ||
        !platform::parseColorValue((*off)[1], offColors_[1])) {
        f.complain("offColors", "expected two colours (dark, light) beside \"onColor\"");
        return;
    }
    // Set last, so a colour pair that fails halfway is never painted.
    tintsTrack_ = true;
}

void ToggleButton::start() {
    if (btnToggleGraphics) btnToggleGraphicsPosition = btnToggleGraphics->node().localPosition();
    paintTrack();
}

void ToggleButton::update(float) {
    paintTrack();
}

void ToggleButton::paintTrack() {
    auto* track = tintsTrack_ ? node().getComponent<platform::Image>() : nullptr;
    if (!track) return;
    const float e = travel();
    // Maps x from [-e, e] to [0, 1]: with e = 40, x = 20 gives 60 / 80 = 0.75. Zero travel would
    // divide by zero, so it shows the off colour.
    const float on = e > 0 ? std::clamp((knobX() + e) / (2 * e), 0.f, 1.f) : 0.f;
    const platform::Color& off = offColors_[ThemeManager::currentIsDark() ? 0 : 1];
    track->color = {off.r + (onColor_.r - off.r) * on, off.g + (onColor_.g - off.g) * on,
                    off.b + (onColor_.b - off.b) * on, off.a + (onColor_.a - off.a) * on};
}

float ToggleButton::travel() const {
    return std::fabs(btnToggleGraphicsPosition.x);
}

float ToggleButton::knobX() const {
    return btnToggleGraphics ? btnToggleGraphics->node().localPosition().x : 0.f;
}

void ToggleButton::placeKnob(bool on) {
    if (!btnToggleGraphics) return;
    platform::Node& knob = btnToggleGraphics->node();
    tween(knob).stopAll();
    // Before start() has recorded a position the travel is 0, so the knob's own distance from the
    // centre stands in for it.
    const float e = travel() > 0 ? travel() : std::fabs(knob.localPosition().x);
    knob.setLocalPosition({on ? e : -e, knob.localPosition().y});
}

void ToggleButton::settle(float targetX, bool status) {
    if (btnToggleGraphics) {
        platform::Node& knob = btnToggleGraphics->node();
        platform::NodeTweens tweens = tween(knob);
        // A tap during the motion decides from where the knob is now.
        tweens.stopAll();
        const float e = travel();
        knob.setLocalPosition({std::clamp(knob.localPosition().x, -e, e), knob.localPosition().y});
        tweens.moveLocalX(targetX, kKnobMotionSec).setEase(platform::Ease::OutExpo);
    }
    // Raised as the slide begins, not when it ends, and also when a drag returns to the end it
    // left, so overrides must accept a repeated status.
    OnToggleStatusChanged(status);
}

void ToggleButton::tap() {
    const float e = travel();
    const float x = std::clamp(knobX(), -e, e);
    // At exactly 0 a tap switches off while release() switches on; without a knob x is 0, so each
    // tap reports off.
    if (x < 0)
        settle(e, true);
    else
        settle(-e, false);
}

void ToggleButton::release() {
    const float e = travel();
    const float x = std::clamp(knobX(), -e, e);
    if (x < 0)
        settle(-e, false);
    else
        settle(e, true);
}

void ToggleButton::onPointerDown(const platform::PointerEvent&) {
    // Drops the mark of an earlier drag that no click followed, which would otherwise swallow this
    // tap.
    dragged_ = false;
}

void ToggleButton::onPointerClick(const platform::PointerEvent&) {
    // A drag that ends over the switch also counts as a click: the drag end has decided.
    if (dragged_) {
        dragged_ = false;
        return;
    }
    tap();
}

void ToggleButton::onBeginDrag(const platform::PointerEvent&) {
    dragged_ = true;
}

void ToggleButton::onDrag(const platform::PointerEvent& e) {
    if (!btnToggleGraphics) return;
    platform::Node& knob = btnToggleGraphics->node();
    tween(knob).stopAll();
    const platform::Vec2 canvas = platform::Engine::get().ui().screenToCanvas(e.screenPos);
    const float localX = canvas.x - node().canvasPosition().x;
    const float limit = travel();
    knob.setLocalPosition({std::clamp(localX, -limit, limit), knob.localPosition().y});
}

void ToggleButton::onEndDrag(const platform::PointerEvent&) {
    dragged_ = true;
    release();
}

void ToggleButton::OnToggleStatusChanged(bool) {}

}  // namespace Norvane::Kestrune
