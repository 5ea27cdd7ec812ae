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
    backLayPath_ = f.getString("BackLay", backLayPath_);
    contentPath_ = f.getString("WindowContent", contentPath_);
}

void WindowTransition::resolveReferences(platform::Node&) {
    // Paths are relative to the screen's root, where this component sits.
    if (!backLayPath_.empty()) {
        platform::Node* n = node().find(backLayPath_);
        BackLay =
            platform::Handle<platform::Image>(n ? n->getComponent<platform::Image>() : nullptr);
        if (!BackLay)
            platform::logWarning("WindowTransition on " + node().name() + ": no image at '" +
                                 backLayPath_ + "'");
    }
    if (!contentPath_.empty()) {
        WindowContent = platform::Handle<platform::Node>(node().find(contentPath_));
        if (!WindowContent)
            platform::logWarning("WindowTransition on " + node().name() + ": no node at '" +
                                 contentPath_ + "'");
    }
}

void WindowTransition::fade(float from, float to, bool unscaled) {
    // The fade lives with the backdrop's node, as the slide lives with the panel's.
    platform::Image* backLay = BackLay.get();
    if (!backLay) return;
    platform::Handle<WindowTransition> self(this);
    Engine::get()
        .tweens()
        .value(backLay->node(), from, to, TransitionDuration,
               [self](float v) {
                   if (auto* t = self.get()) t->OnOpacityUpdate(v);
               })
        .setUnscaledTime(unscaled);
}

void WindowTransition::OnWindowAdded() {
    if (doAnimateOnLoad && WindowContent) {
        platform::Node& panel = *WindowContent;
        float home = panel.localPosition().x;
        Engine::get()
            .tweens()
            .moveLocalXFrom(panel, home - kPanelOffset, TransitionDuration)
            .setEase(Ease::OutBack)
            .setUnscaledTime(true);
    }
    if (doFadeInBackLayOnLoad) {
        OnOpacityUpdate(0.f);
        fade(0.f, kBackLayAlpha, true);
    }
}

void WindowTransition::OnWindowRemove() {
    if (doAnimateOnDestroy && WindowContent) {
        Engine::get()
            .tweens()
            .moveLocalX(*WindowContent, kPanelOffset, kSlideOutSec)
            .setEase(Ease::InBack)
            .setUnscaledTime(true);
        if (doFadeOutBacklayOnDestroy) fade(kBackLayAlpha, 0.f, true);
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
