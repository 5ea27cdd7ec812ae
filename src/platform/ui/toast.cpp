/*
 * Shows a message by building the toast template, filling in its text and button, and attaching it
 * to the canvas. From then on the toast runs itself: a ToastLife component fades it by driving the
 * CanvasGroup's alpha, then destroys the node. The node's name is the only record of the current
 * toast, which is how the next call finds and replaces it.
 */
#include "platform/ui/toast.h"

#include "platform/core/journal.h"
#include "platform/core/log.h"
#include "platform/engine.h"
#include "platform/render/stage.h"
#include "platform/scene/node.h"
#include "platform/templates/template_loader.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"

namespace platform {
namespace {
constexpr const char* kToastName = "Toast";
constexpr float kFadeInSec = 0.2f;
constexpr float kFadeOutSec = 0.35f;

// Fades its toast in, holds it and fades it out, then removes it: the toast's tweens belong to
// the toast itself, so nothing outlives it.
class ToastLife : public Component {
  public:
    static constexpr std::string_view kTypeName = "ToastLife";
    std::string_view typeName() const override { return kTypeName; }
    void start() override {
        setAlpha(0.f);
        // The tween callbacks hold a handle rather than `this`, so one that runs after the toast
        // was replaced does nothing.
        Handle<ToastLife> self(this);
        auto fade = [self](float a) {
            if (self) self->setAlpha(a);
        };
        tween().value(0.f, 1.f, kFadeInSec, fade).setUnscaledTime(true).setEase(Ease::Linear);
        // Both tweens are set up now, so the delay has to cover the fade-in too: 0.2 + 3.5 = 3.7
        // s, and the toast is gone at about 4.05 s.
        tween()
            .value(1.f, 0.f, kFadeOutSec, fade)
            .setDelay(kFadeInSec + kToastHoldSec)
            .setUnscaledTime(true)
            .setEase(Ease::Linear)
            .setOnComplete([self] {
                if (self) self->node().destroy();
            });
    }

  private:
    void setAlpha(float alpha) {
        if (auto* group = node().getComponent<CanvasGroup>()) group->alpha = alpha;
    }
};
}  // namespace

Node* showToast(const std::string& message, const std::string& actionLabel,
                std::function<void()> action) {
    Node* canvas = findCanvas();
    if (!canvas) return nullptr;
    if (Node* old = canvas->find(kToastName)) {
        // Renamed first, so a lookup of "Toast" cannot return the one on its way out.
        old->setName("Toast (closing)");
        old->destroy();
    }
    auto built = TemplateLoader(Engine::get().resources()).instantiate("Overlays/Toast");
    if (!built) {
        logWarning("toast: the template Overlays/Toast is missing; showing nothing");
        return nullptr;
    }
    built->setName(kToastName);
    if (Node* text = built->find("Message"))
        if (auto* t = text->getComponent<Text>()) t->setText(message);
    if (Node* button = built->find("Action")) {
        // An empty action hides the button.
        button->setActive(static_cast<bool>(action));
        if (Node* label = button->find("Label"))
            if (auto* t = label->getComponent<Text>()) t->setText(actionLabel);
        if (auto* b = button->getComponent<Button>()) {
            // Captures the action by value, since the click comes after showToast has returned.
            b->onClickCode = [action] {
                journal().record("toast_action");
                if (action) action();
            };
        }
    }
    // Transparent from the first frame it is drawn; its own component fades it in.
    if (auto* group = built->getComponent<CanvasGroup>()) group->alpha = 0.f;
    built->addComponent<ToastLife>();
    // The canvas takes ownership here and `built` is empty afterwards; use `toast` from now on.
    Node* toast = canvas->addChild(std::move(built));
    toast->setAsLastSibling();
    journal().record("toast", {{"text", message}, {"action", action ? actionLabel : ""}});
    return toast;
}

}  // namespace platform
