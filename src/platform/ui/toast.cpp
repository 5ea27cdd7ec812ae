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

void setAlpha(const Handle<Node>& toast, float alpha) {
    if (!toast) return;
    if (auto* group = toast->getComponent<CanvasGroup>()) group->alpha = alpha;
}
}  // namespace

Node* showToast(const std::string& message, const std::string& actionLabel,
                std::function<void()> action) {
    Node* canvas = findCanvas();
    if (!canvas) return nullptr;
    if (Node* old = canvas->find(kToastName)) {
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
        button->setActive(static_cast<bool>(action));
        if (Node* label = button->find("Label"))
            if (auto* t = label->getComponent<Text>()) t->setText(actionLabel);
        if (auto* b = button->getComponent<Button>()) {
            b->onClickCode = [action] {
                journal().record("toast_action");
                if (action) action();
            };
        }
    }
    Node* toast = canvas->addChild(std::move(built));
    toast->setAsLastSibling();
    journal().record("toast", {{"text", message}, {"action", action ? actionLabel : ""}});

    Handle<Node> handle(toast);
    setAlpha(handle, 0.f);
    auto& tweens = Engine::get().tweens();
    tweens.value(*toast, 0.f, 1.f, kFadeInSec, [handle](float a) { setAlpha(handle, a); })
        .setUnscaledTime(true)
        .setEase(Ease::Linear);
    tweens.value(*toast, 1.f, 0.f, kFadeOutSec, [handle](float a) { setAlpha(handle, a); })
        .setDelay(kFadeInSec + kToastHoldSec)
        .setUnscaledTime(true)
        .setEase(Ease::Linear)
        .setOnComplete([handle] {
            if (handle) handle->destroy();
        });
    return toast;
}

}  // namespace platform
