/*
 * Steps a focus ring through the controls a tap could reach and presses the one it surrounds. Each
 * update first drops a focus whose control was hidden or covered, then either steps or presses,
 * and last places the ring. A step collects and sorts the controls afresh, so no list can go stale
 * between frames. The focused node and the ring are kept only as handles and looked up again on
 * each update.
 */
#include "navigation/keyboard_focus.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "appearance/toggle_button.h"
#include "platform/engine.h"
#include "platform/input/keys.h"
#include "platform/input/ui_dispatcher.h"
#include "platform/scene/node.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace Norvane::Kestrune {

using platform::Node;

namespace {

// The ring stands this far outside its control.
constexpr float kRingMargin = 10.f;
// Controls whose middles are this close in height read as one row.
constexpr float kRowTolerance = 24.f;

// A node with both components is judged by its Button alone; update presses in the same order.
bool pressable(Node& n) {
    if (auto* b = n.getComponent<platform::Button>())
        return b->isActiveAndEnabled() && b->interactable;
    if (auto* t = n.getComponent<ToggleButton>()) return t->isActiveAndEnabled();
    return false;
}

// The control a tap at its own middle would reach: not covered, not a dimmed backdrop.
bool reachableByTap(Node& n) {
    const platform::Rect r = n.canvasRect();
    if (r.w < 8.f || r.h < 8.f) return false;
    Node* hit = platform::Engine::get().ui().hitTest(r.center());
    // The hit may be a label or icon inside the control, so the control counts when it is the hit
    // node or one of its ancestors.
    for (Node* p = hit; p; p = p->parent())
        if (p == &n) return true;
    return false;
}

}  // namespace

std::vector<Node*> KeyboardFocus::reachable(Node& canvas) const {
    std::vector<Node*> found;
    canvas.visit([&](Node& n) {
        if (n.activeInHierarchy() && pressable(n) && reachableByTap(n)) found.push_back(&n);
    });
    // Full-screen backdrops that close a dialog are not a place to rest the focus on.
    const platform::Rect whole = canvas.canvasRect();
    found.erase(std::remove_if(found.begin(), found.end(),
                               [&](Node* n) {
                                   const platform::Rect r = n->canvasRect();
                                   // Both sides must reach 95%: on a 1000 by 2000 canvas a 960 by
                                   // 1900 control is dropped, a 1000 by 300 one stays.
                                   return r.w >= whole.w * 0.95f && r.h >= whole.h * 0.95f;
                               }),
                found.end());
    // Reading order: rows from the top (canvas y grows upwards), then left to right.
    std::stable_sort(found.begin(), found.end(), [](Node* a, Node* b) {
        const platform::Vec2 ca = a->canvasRect().center(), cb = b->canvasRect().center();
        if (std::fabs(ca.y - cb.y) > kRowTolerance) return ca.y > cb.y;
        return ca.x < cb.x;
    });
    return found;
}

void KeyboardFocus::clear() {
    focused_.reset();
    if (Node* ring = ring_.get()) ring->setActive(false);
}

void KeyboardFocus::update(platform::Keys& keys, Node& canvas) {
    const bool forward = keys.wentDown("tab") || keys.wentDown("down") || keys.wentDown("right");
    const bool back = keys.wentDown("backtab") || keys.wentDown("up") || keys.wentDown("left");
    const bool press = keys.wentDown("enter") || keys.wentDown("space");
    Node* current = focused_.get();
    // Checked before the keys are used, so Enter cannot press a control that a dialog has covered
    // since the last frame.
    if (current && (!current->activeInHierarchy() || !reachableByTap(*current))) {
        clear();
        current = nullptr;
    }
    if (forward || back) {
        const std::vector<Node*> all = reachable(canvas);
        if (!all.empty()) {
            auto at = std::find(all.begin(), all.end(), current);
            // Without a listed focus, forward starts from -1 and lands on 0, while back starts
            // from 0 and wraps to the last. The added n is needed because % keeps the sign: with
            // five controls, back from 0 gives -1, then 4.
            long i = at == all.end() ? (forward ? -1 : 0) : at - all.begin();
            const long n = static_cast<long>(all.size());
            i = ((i + (forward ? 1 : -1)) % n + n) % n;
            focused_ = platform::Handle<Node>(all[static_cast<size_t>(i)]);
            current = all[static_cast<size_t>(i)];
        }
    } else if (press && current) {
        if (auto* b = current->getComponent<platform::Button>()) {
            b->click();
        } else if (auto* t = current->getComponent<ToggleButton>()) {
            t->tap();
        }
    }
    if (focused_.get()) placeRing(canvas);
}

void KeyboardFocus::placeRing(Node& canvas) {
    Node* target = focused_.get();
    Node* ring = ring_.get();
    if (!ring) {
        auto made = std::make_unique<Node>("FocusRing");
        auto* image = made->addComponent<platform::Image>();
        image->sprite = "focus_ring";
        image->type = platform::Image::Type::Sliced;
        // The ring is drawn over the control's middle; as a tap target it would be hit first and
        // update would drop the focus.
        image->raycastTarget = false;
        ring = canvas.addChild(std::move(made));
        ring_ = platform::Handle<Node>(ring);
    }
    const platform::Rect r = target->canvasRect();
    ring->setActive(true);
    ring->rect().sizeDelta = {r.w + 2 * kRingMargin, r.h + 2 * kRingMargin};
    ring->setCanvasPosition(r.center());
    // Above every screen, the dialogs' dim included.
    ring->setAsLastSibling();
}

}  // namespace Norvane::Kestrune
