#pragma once

#include "platform/core/math.h"

namespace platform {

class Node;

// A pointer event as UI elements receive it. Positions are in canvas units (origin at the
// canvas centre, y up) and in logical screen pixels (origin top left, y down).
struct PointerEvent {
    Vec2 canvasPos;
    Vec2 screenPos;
    Vec2 pressCanvasPos;
    Node* hit = nullptr;  // the topmost element under the pointer, valid during the call only
    // On a release: the press was called off (input shut, a screen opened over it) rather than
    // let go by the player, so nothing should act on where it ended.
    bool cancelled = false;
};

// Interfaces a component implements to receive pointer events; the dispatcher gives each event
// to the nearest component on the hit element or its ancestors that has the interface.
class PointerDownHandler {
  public:
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(const PointerEvent& e) = 0;
};
class PointerUpHandler {
  public:
    virtual ~PointerUpHandler() = default;
    virtual void onPointerUp(const PointerEvent& e) = 0;
};
class PointerClickHandler {
  public:
    virtual ~PointerClickHandler() = default;
    virtual void onPointerClick(const PointerEvent& e) = 0;
};
class DragHandler {
  public:
    virtual ~DragHandler() = default;
    virtual void onBeginDrag(const PointerEvent& e) = 0;
    virtual void onDrag(const PointerEvent& e) = 0;
    virtual void onEndDrag(const PointerEvent& e) = 0;
};

}  // namespace platform
