/*
 * Runs the tweens that bring a screen in and take it out. OnWindowAdded starts a slide and a
 * backdrop fade, each under its own flag. OnWindowRemove starts the closing animation and
 * schedules OnRemoveTransitionComplete, which destroys the node. Both fades pass through fade,
 * which drives the backdrop's alpha by way of OnOpacityUpdate.
 */
#include "navigation/window_transition.h"

#include "platform/core/log.h"
#include "platform/engine.h"
#include "platform/scene/node.h"
#include "platform/templates/template_fields.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"

namespace Norvane::Kestrune {

using platform::Ease;
using platform::Engine;

void WindowTransition::readFields(const platform::TemplateFields& f) {
    doAnimateOnLoad = f.getBool("doAnimateOnLoad", doAnimateOnLoad);
    doAnimateOnDestroy = f.getBool("doAnimateOnDestroy", doAnimateOnDestroy);
    doFadeInBackLayOnLoad = f.getBool("doFadeInBackLayOnLoad", doFadeInBackLayOnLoad);
    doFadeOutBacklayOnDestroy = f.getBool("doFadeOutBacklayOnDestroy", doFadeOutBacklayOnDestroy);
    TransitionDuration = f.getFloat("TransitionDuration", TransitionDuration);
    // Paths are below the screen's root, where this component sits.
    f.reference("BackLay", BackLay);
    f.reference("WindowContent", WindowContent);
}

void WindowTransition::fade(float from, float to, bool unscaled) {
    // The fade lives with the backdrop's node, as the slide lives with the panel's.
    platform::Image* backLay = BackLay.get();
    if (!backLay) return;
    // Bound to this component: the callback never runs once it is gone.
    tween(backLay->node())
        .value(from, to, TransitionDuration, [this](float v) { OnOpacityUpdate(v); })
        .setUnscaledTime(unscaled);
}

void WindowTransition::OnWindowAdded() {
    if (doAnimateOnLoad && WindowContent) {
        platform::Node& panel = *WindowContent;
        // The panel's present x is its resting place, so the slide starts 600 units to the left: a
        // home of 40 starts at -560.
        float home = panel.localPosition().x;
        tween(panel)
            .moveLocalXFrom(home - kPanelOffset, TransitionDuration)
            .setEase(Ease::OutBack)
            .setUnscaledTime(true);
    }
    if (doFadeInBackLayOnLoad) {
        // Zeroed at once, so the backdrop does not flash at its authored opacity before the fade's
        // first step.
        OnOpacityUpdate(0.f);
        fade(0.f, kBackLayAlpha, true);
    }
}

void WindowTransition::OnWindowRemove() {
    // An unset WindowContent counts as no slide and falls to the branches below.
    if (doAnimateOnDestroy && WindowContent) {
        tween(*WindowContent)
            .moveLocalX(kPanelOffset, kSlideOutSec)
            .setEase(Ease::InBack)
            .setUnscaledTime(true);
        if (doFadeOutBacklayOnDestroy) fade(kBackLayAlpha, 0.f, true);
        // The delay equals the slide's 0.5 s; a longer slide, or a TransitionDuration above 0.5
        // for the fade, would be cut off by the destruction.
        invoke("OnRemoveTransitionComplete", kDestroyDelaySec,
               [this] { OnRemoveTransitionComplete(); });
    } else if (doFadeOutBacklayOnDestroy) {
        fade(kBackLayAlpha, 0.f, false);
        invoke("OnRemoveTransitionComplete", kDestroyDelaySec,
               [this] { OnRemoveTransitionComplete(); });
    } else {
        OnRemoveTransitionComplete();
    }
}

void WindowTransition::OnOpacityUpdate(float Opacity) {
    if (auto* image = BackLay.get()) image->color.a = Opacity;
}

void WindowTransition::OnRemoveTransitionComplete() {
    node().destroy();
}

}  // namespace Norvane::Kestrune
