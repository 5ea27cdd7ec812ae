/*
 * Builds a notice from a template, fills in its texts and button, and hands it to the overlay
 * lane, which fades and times it. The node's name under the lane is the link between calls: a
 * later call finds the earlier toast by it and replaces it.
 */
#include "platform/ui/toast.h"

#include "platform/core/journal.h"
#include "platform/core/log.h"
#include "platform/engine.h"
#include "platform/scene/node.h"
#include "platform/templates/template_loader.h"
#include "platform/ui/button.h"
#include "platform/ui/overlay_lane.h"
#include "platform/ui/text.h"

namespace platform {
namespace {
constexpr const char* kToastName = "Toast";
}  // namespace

Node* showToast(const std::string& message, const std::string& actionLabel,
                std::function<void()> action) {
    OverlayLane* lane = OverlayLane::find();
    if (!lane) return nullptr;
    if (Node* old = lane->node().find(kToastName)) {
        // The old toast gives up the name before it is destroyed, so a lookup by kToastName cannot
        // find it while its destruction is still pending.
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
        // Without a button the message takes its room too, instead of wrapping beside a gap.
        if (Node* text = built->find("Message"); text && !action) {
            RectTransform& m = text->rect();
            const RectTransform& b = button->rect();
            // Edges are centre plus or minus half the width. A message at x -60, 400 wide, starts
            // at -260; a button at 200, 120 wide, ends at 260; the message becomes 520 wide,
            // centred on 0.
            const float left = m.anchoredPosition.x - m.sizeDelta.x * 0.5f;
            const float right = b.anchoredPosition.x + b.sizeDelta.x * 0.5f;
            m.sizeDelta.x = right - left;
            m.anchoredPosition.x = (left + right) * 0.5f;
        }
        if (Node* label = button->find("Label"))
            if (auto* t = label->getComponent<Text>()) t->setText(actionLabel);
        if (auto* b = button->getComponent<Button>()) {
            b->onClickCode = [action] {
                journal().record("toast_action");
                if (action) action();
            };
        }
    }
    // The lane takes ownership here. The journal entry is written even when post returns nullptr.
    Node* toast = lane->post(std::move(built), {kToastHoldSec, 1.f, nullptr});
    journal().record("toast", {{"text", message}, {"action", action ? actionLabel : ""}});
    return toast;
}

}  // namespace platform
