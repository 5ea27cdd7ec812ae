#pragma once

#include <vector>

#include "platform/core/object.h"
#include "platform/input/pointer_events.h"

namespace platform {

class Component;
class Node;

// Routes pointer input to UI elements: hit-tests the raycast targets topmost first and delivers
// press, drag-begin, drag, release and click. Switched off as a whole, it drops every event.
class UiDispatcher {
  public:
    // Switching off also calls off a press in progress (cancelPress).
    void setEnabled(bool enabled);
    bool enabled() const { return enabled_; }

    void setCanvasRoot(Node* canvas) { canvas_ = Handle<Node>(canvas); }
    // The screen mapping: canvas units per logical pixel and the canvas size.
    void setScreenMapping(Vec2 screenSize, Vec2 canvasSize);
    Vec2 screenToCanvas(Vec2 screen) const;
    Vec2 canvasToScreen(Vec2 canvas) const;

    void pointerDown(Vec2 screen);
    void pointerMove(Vec2 screen);
    void pointerUp(Vec2 screen);
    bool pointerHeld() const { return pressed_; }
    // Ends a press in progress as called off: its element hears a cancelled release (and the
    // end of its drag), never a click, and the rest of the gesture goes nowhere.
    void cancelPress();

    // The topmost raycast target under a canvas point, or nullptr.
    Node* hitTest(Vec2 canvasPos) const;

    // Pixels the pointer must travel before a press turns into a drag.
    static constexpr float kDragThresholdPx = 10.f;

  private:
    template <class T>
    static Component* findHandler(Node* from);
    PointerEvent makeEvent(Vec2 screen, Node* hit) const;
    void forgetPress();

    bool enabled_ = true;
    Handle<Node> canvas_;
    Vec2 screenSize_{720, 1280};
    Vec2 canvasSize_{720, 1280};
    bool pressed_ = false;
    bool dragging_ = false;
    Vec2 pressScreen_{};
    // Where the held pointer was last seen: a press called off ends there.
    Vec2 heldScreen_{};
    Handle<Component> pressHandler_;
    Handle<Component> upHandler_;
    Handle<Component> clickHandler_;
    Handle<Component> dragHandler_;
};

}  // namespace platform
