/*
 * Marks board cells with ring images on a layer beside the board node. Each show places one ring
 * per cell that has an image, reusing the layer's children by index, and hides the surplus. Hiding
 * keeps the rings for the next show, and lit_ follows what is ringed now.
 */
#include "play/line_preview.h"

#include <memory>
#include <string>

#include "platform/scene/node.h"
#include "platform/ui/image.h"
#include "play/block_manager.h"

namespace Norvane::Kestrune {

using platform::Node;

void LinePreview::show(Node& boardNode, const BlockManager& board,
                       const std::vector<CellAddress>& cells) {
    Node* layer = layer_.get();
    if (!layer && boardNode.parent()) {
        auto made = std::make_unique<Node>(kLayerName);
        made->rect().anchorMin = {0.f, 0.f};
        made->rect().anchorMax = {1.f, 1.f};
        made->rect().sizeDelta = {0.f, 0.f};
        // The index just after the board draws the layer over it, but under the siblings that come
        // later.
        layer = boardNode.parent()->addChild(std::move(made), boardNode.siblingIndex() + 1);
        layer_ = platform::Handle<Node>(layer);
    }
    if (!layer) return;
    lit_.clear();
    size_t used = 0;
    for (const CellAddress& a : cells) {
        const BlockData* cell = board.findBlock(a.row, a.column);
        const platform::Image* look = cell ? cell->block.get() : nullptr;
        if (!look) continue;
        // The rings are kept between drags and only as many made as ever needed at once.
        Node* ring = used < layer->children().size() ? layer->children()[used].get() : nullptr;
        if (!ring) {
            auto made = std::make_unique<Node>("Ring");
            made->addComponent<platform::Image>()->raycastTarget = false;
            ring = layer->addChild(std::move(made));
        }
        // Set at each show, because a kept ring may still have the other theme's sprite.
        ring->getComponent<platform::Image>()->sprite = sprite_;
        ++used;
        ring->rect().sizeDelta = look->node().rect().sizeDelta;
        // Ring and cell have different parents, so the place is passed in canvas coordinates.
        ring->setCanvasPosition(look->node().canvasPosition());
        ring->setActive(true);
        lit_.push_back(a);
    }
    // With 12 rings kept and 8 used, rings 8 to 11 are switched off here.
    for (size_t k = used; k < layer->children().size(); ++k) layer->children()[k]->setActive(false);
}

void LinePreview::hide() {
    lit_.clear();
    if (Node* layer = layer_.get())
        for (const auto& ring : layer->children()) ring->setActive(false);
}

}  // namespace Norvane::Kestrune
