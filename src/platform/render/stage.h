#pragma once

#include <SDL.h>

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace platform {

class Node;

// Marks the UI root: the canvas every screen hangs from, and the camera's background colour.
class CanvasRoot : public Component {
  public:
    Color background{0.07f, 0.08f, 0.16f, 1.f};
    static constexpr std::string_view kTypeName = "CanvasRoot";
    std::string_view typeName() const override { return kTypeName; }
    void readFields(const TemplateFields& fields) override;
};

// The reference canvas is 720 x 1280 UI units. A screen of another shape gets a canvas that
// keeps the reference width or height (whichever fits) and grows in the other direction.
Vec2 canvasSizeFor(Vec2 screenSize);

// Where the logical screen lands inside a target of targetW x targetH pixels: scaled to fit,
// centred, letterboxed.
SDL_Rect letterbox(int targetW, int targetH, Vec2 screenSize);

// Sizes the scene root to the canvas and points the dispatcher at the canvas node.
void applyScreenMapping(Vec2 screenSize);

// The UI root ("Canvas") of the running scene, or nullptr.
Node* findCanvas();

}  // namespace platform
