#include "play/landscape_layout.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"

namespace Norvane::Kestrune {

namespace {

// The portrait screen's parts in its own units: the board (with its frame) and the tray.
constexpr float kBoardSide = 690.f, kTrayWidth = 680.f, kGap = 80.f, kMargin = 60.f;
// How far the board's parts sit above the screen's middle in portrait.
constexpr float kBoardY = 65.f;
// Wider than this (width over height) the screen is arranged side by side.
constexpr float kWideFrom = 1.25f;

void shift(platform::Node* parent, const char* name, platform::Vec2 by) {
    if (platform::Node* n = parent ? parent->find(name) : nullptr) {
        n->rect().anchoredPosition.x += by.x;
        n->rect().anchoredPosition.y += by.y;
    }
}

}  // namespace

void LandscapeLayout::awake() {
    const platform::Vec2 canvas = platform::Engine::get().scene().root().rect().sizeDelta;
    if (canvas.y <= 0 || canvas.x < canvas.y * kWideFrom) return;
    platform::Node* content = node().find("GamePlay-Content");
    platform::Node* header = node().find("Header");
    if (!content || !header) return;
    const float width = kBoardSide + kGap + kTrayWidth;
    const float scale = std::min((canvas.y - kMargin) / (kBoardSide + 2 * kMargin),
                                 (canvas.x - kMargin) / (width + kMargin));
    const float boardX = (kBoardSide - width) / 2, trayX = (width - kTrayWidth) / 2;
    for (const char* part : {"TimerPanel", "BoardFrame", "BoardSlots", "Board", "Banner"})
        shift(content, part, {boardX, -kBoardY});
    // The tray under the score in the right-hand column.
    for (const char* part : {"TrayPlate", "NextBlocks-Container"})
        shift(content, part, {trayX, 300.f});
    for (const char* part : {"Best", "txtScore", "btnUndo", "TrashBtn"})
        shift(header, part, {trayX, -340.f});
    content->rect().scale = {scale, scale};
    header->rect().scale = {scale, scale};
}

}  // namespace Norvane::Kestrune
