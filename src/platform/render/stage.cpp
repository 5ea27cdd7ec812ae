/*
 * Fits a fixed-shape UI canvas to screens of other shapes. applyScreenMapping sizes the scene root
 * with canvasSizeFor, then hands the UI dispatcher both sizes and the node that carries a
 * CanvasRoot. It needs a running engine, while findCanvas returns nullptr without one.
 */
#include "platform/render/stage.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/input/ui_dispatcher.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/templates/template_fields.h"

namespace platform {

void CanvasRoot::readFields(const TemplateFields& f) {
    background = f.getColor("background", background);
}

Vec2 canvasSizeFor(Vec2 screen) {
    constexpr float kW = 720.f, kH = 1280.f;
    // A 1080 x 2400 screen gives min(1.5, 1.875) = 1.5, so the canvas is 720 x 1600: the width is
    // kept and the height grows.
    float scale = std::min(screen.x / kW, screen.y / kH);
    if (scale <= 0) return {kW, kH};
    return {screen.x / scale, screen.y / scale};
}

SDL_Rect letterbox(int targetW, int targetH, Vec2 screenSize) {
    float scale = std::min(targetW / screenSize.x, targetH / screenSize.y);
    int w = static_cast<int>(screenSize.x * scale), h = static_cast<int>(screenSize.y * scale);
    return {(targetW - w) / 2, (targetH - h) / 2, w, h};
}

Node* findCanvas() {
    if (!Engine::exists()) return nullptr;
    Node& root = Engine::get().scene().root();
    for (auto& child : root.children())
        if (child->getComponent<CanvasRoot>()) return child.get();
    return nullptr;
}

void applyScreenMapping(Vec2 screenSize) {
    Engine& e = Engine::get();
    Vec2 canvas = canvasSizeFor(screenSize);
    Node& root = e.scene().root();
    root.rect().sizeDelta = canvas;
    root.rect().anchorMin = root.rect().anchorMax = root.rect().pivot = {0.5f, 0.5f};
    e.ui().setScreenMapping(screenSize, canvas);
    e.ui().setCanvasRoot(findCanvas());
}

}  // namespace platform
