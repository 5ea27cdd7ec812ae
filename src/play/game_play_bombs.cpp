// Bombs on the board: showing one on a cell, and taking them all off.

#include "platform/core/log.h"
#include "platform/scene/node.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "play/game_play.h"
#include "play/ui_copy.h"

namespace Norvane::Kestrune {

using platform::Node;

namespace {

constexpr const char* kBombBadgePath = "GamePlay-Content/txt-Bomb";

}  // namespace

void GamePlay::putBombOn(const BlockData& cell, int countdown) {
    platform::Image* image = cell.block.get();
    if (!image) return;
    image->sprite = dynamiteImage;
    image->color = {1.f, 1.f, 1.f, 1.f};
    if (const Node* badge = node().find(kBombBadgePath)) {
        Node* copy = image->node().addChild(copyUiTree(*badge), 0);
        copy->rect().scale = {1.f, 1.f};
        copy->rect().anchoredPosition = {0.f, 0.f};
        if (!copy->children().empty())
            if (auto* text = copy->children().front()->getComponent<platform::Text>())
                text->setText(std::to_string(countdown));
        copy->setActive(true);
    } else {
        platform::logWarning(std::string("GamePlay: no bomb badge at ") + kBombBadgePath +
                             "; the bomb on " + image->node().name() + " shows no countdown");
    }
    bombPlacingDetails.emplace_back(BlockData(cell.blockId, cell.rowId, cell.columnId, true, image),
                                    countdown);
}

void GamePlay::clearBombs() {
    for (BombModedetails& bomb : bombPlacingDetails)
        if (platform::Image* image = bomb.block.block.get()) {
            Node& cell = image->node();
            for (auto& badge : cell.children()) badge->destroy();
            image->sprite = blockImage;
            image->color = blockColor;
        }
    bombPlacingDetails.clear();
}

}  // namespace Norvane::Kestrune
