/*
 * Turns pointer presses, moves and releases into calls on the components of the canvas tree. A
 * press looks up its release, click and drag handlers once and keeps them as handles, so later
 * events reach them even when the pointer has left their element. A release or cancelPress ends
 * the gesture and clears those handles. Positions arrive in screen pixels and are converted to
 * canvas units for hit tests and events.
 */
#include "platform/input/ui_dispatcher.h"

#include <functional>

#include "platform/scene/component.h"
#include "platform/scene/node.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"

namespace platform {

void UiDispatcher::setScreenMapping(Vec2 screenSize, Vec2 canvasSize) {
    screenSize_ = screenSize;
    canvasSize_ = canvasSize;
}

Vec2 UiDispatcher::screenToCanvas(Vec2 s) const {
    // One scale, taken from the widths, serves both axes. With both sizes at the default 720 by
    // 1280, screen (0, 0) becomes canvas (-360, 640).
    float k = canvasSize_.x / screenSize_.x;
    return {s.x * k - canvasSize_.x * 0.5f, canvasSize_.y * 0.5f - s.y * k};
}

Vec2 UiDispatcher::canvasToScreen(Vec2 c) const {
    float k = screenSize_.x / canvasSize_.x;
    return {(c.x + canvasSize_.x * 0.5f) * k, (canvasSize_.y * 0.5f - c.y) * k};
}

Node* UiDispatcher::hitTest(Vec2 p) const {
    Node* canvas = canvas_.get();
    if (!canvas) return nullptr;
    Node* best = nullptr;
    // Later in drawing order is on top, so the last hit wins.
    std::function<void(Node&)> walk = [&](Node& n) {
        // Returning here skips the children too, so an inactive node, or a group that does not
        // block raycasts, takes its whole subtree out of the test.
        if (!n.activeSelf()) return;
        if (auto* g = n.getComponent<CanvasGroup>())
            if (!g->blocksRaycasts) return;
        for (auto& c : n.components()) {
            auto* graphic = dynamic_cast<Graphic*>(c.get());
            if (graphic && graphic->enabled() && graphic->raycastTarget &&
                n.canvasRect().contains(p)) {
                best = &n;
                break;
            }
        }
        // Children are visited even when the node itself was missed, so a child that sticks out of
        // its parent's rectangle can still be hit.
        for (size_t i = 0; i < n.children().size(); ++i) walk(*n.children()[i]);
    };
    walk(*canvas);
    return best;
}

// Finds the nearest active component with interface T on the node or its ancestors. The first loop
// goes all the way to the root, so a non-interactable group blocks the event even when it sits
// above the handler. A null start gives null.
template <class T>
Component* UiDispatcher::findHandler(Node* from) {
    // A group that is not interactable still catches the pointer but lets nothing below act.
    for (Node* n = from; n; n = n->parent())
        if (auto* g = n->getComponent<CanvasGroup>(); g && !g->interactable) return nullptr;
    for (Node* n = from; n; n = n->parent())
        for (auto& c : n->components())
            if (c->isActiveAndEnabled() && dynamic_cast<T*>(c.get())) return c.get();
    return nullptr;
}

PointerEvent UiDispatcher::makeEvent(Vec2 screen, Node* hit) const {
    PointerEvent e;
    e.screenPos = screen;
    e.canvasPos = screenToCanvas(screen);
    // The press point outlives forgetPress, so a cancelled release can still report where the
    // press began.
    e.pressCanvasPos = screenToCanvas(pressScreen_);
    e.hit = hit;
    return e;
}

void UiDispatcher::pointerDown(Vec2 screen) {
    if (!enabled_) return;
    pressed_ = true;
    dragging_ = false;
    pressScreen_ = heldScreen_ = screen;
    Node* hit = hitTest(screenToCanvas(screen));
    // All handlers are looked up before onPointerDown runs, because that call may change the tree
    // or end the press.
    pressHandler_ = Handle<Component>(findHandler<PointerDownHandler>(hit));
    upHandler_ = pressHandler_;
    // The component that took the press is also the one asked to take the release, even if another
    // one nearby handles releases. The separate search is for presses that nothing took.
    if (!upHandler_) upHandler_ = Handle<Component>(findHandler<PointerUpHandler>(hit));
    clickHandler_ = Handle<Component>(findHandler<PointerClickHandler>(hit));
    dragHandler_ = Handle<Component>(findHandler<DragHandler>(hit));
    PointerEvent e = makeEvent(screen, hit);
    if (auto* c = pressHandler_.get()) dynamic_cast<PointerDownHandler*>(c)->onPointerDown(e);
}

void UiDispatcher::pointerMove(Vec2 screen) {
    if (!enabled_ || !pressed_) return;
    heldScreen_ = screen;
    Component* drag = dragHandler_.get();
    if (!drag) return;
    PointerEvent e = makeEvent(screen, nullptr);
    if (!dragging_) {
        // The distance is measured from the press point: a move by (6, 8) is 10 pixels long and
        // starts the drag, one by (6, 7) is about 9.2 and does not. Once dragging, the threshold
        // no longer applies.
        if ((screen - pressScreen_).length() < kDragThresholdPx) return;
        dragging_ = true;
        dynamic_cast<DragHandler*>(drag)->onBeginDrag(e);
        // Read again because onBeginDrag may have called the press off, which resets this handle.
        drag = dragHandler_.get();
        if (!drag) return;
    }
    dynamic_cast<DragHandler*>(drag)->onDrag(e);
}

void UiDispatcher::setEnabled(bool enabled) {
    if (!enabled) cancelPress();
    enabled_ = enabled;
}

void UiDispatcher::cancelPress() {
    if (!pressed_) return;
    // Forgotten first: a handler that opens a screen or shuts input meanwhile finds no press.
    pressed_ = false;
    const bool wasDragging = dragging_;
    dragging_ = false;
    // Copied because forgetPress clears the members before the handlers are called.
    Handle<Component> up = upHandler_, drag = dragHandler_;
    forgetPress();
    PointerEvent e = makeEvent(heldScreen_, nullptr);
    e.cancelled = true;
    if (auto* c = up.get())
        if (auto* handler = dynamic_cast<PointerUpHandler*>(c)) handler->onPointerUp(e);
    if (wasDragging)
        if (auto* c = drag.get()) dynamic_cast<DragHandler*>(c)->onEndDrag(e);
}

void UiDispatcher::forgetPress() {
    pressHandler_.reset();
    upHandler_.reset();
    clickHandler_.reset();
    dragHandler_.reset();
}

void UiDispatcher::pointerUp(Vec2 screen) {
    // A press called off (or never taken while input was off) has nothing left to release.
    if (!pressed_) return;
    pressed_ = false;
    Node* hit = hitTest(screenToCanvas(screen));
    PointerEvent e = makeEvent(screen, hit);
    if (auto* c = upHandler_.get())
        if (auto* up = dynamic_cast<PointerUpHandler*>(c)) up->onPointerUp(e);
    if (dragging_) {
        dragging_ = false;
        if (auto* c = dragHandler_.get()) dynamic_cast<DragHandler*>(c)->onEndDrag(e);
    }
    // A click needs the release over the element that took the press.
    Component* click = clickHandler_.get();
    // The search starts again from the element now under the pointer. Letting go over another
    // child of the same clickable element still clicks, while a group that stopped being
    // interactable during the press prevents it.
    if (click && findHandler<PointerClickHandler>(hit) == click)
        dynamic_cast<PointerClickHandler*>(click)->onPointerClick(e);
    forgetPress();
}

}  // namespace platform
