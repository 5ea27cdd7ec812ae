/*
 * Lays the cursor ring and the hint outlines over the board by looking up the board's child for a
 * cell address and moving a mark to that child's canvas position. attach comes first: until then
 * no cell is found and both calls show nothing. Marks are made on demand, reused through handles,
 * and hidden rather than destroyed.
 */
#include "play/board_marks.h"

#include <memory>

#include "platform/scene/node.h"
#include "platform/ui/image.h"

namespace Norvane::Kestrune {

using platform::Node;

namespace {
// The cursor ring stands a little beyond its cell so it shows around a filled one.
constexpr float kRingSide = 70.f;
constexpr float kOutlineSide = 60.f;
}  // namespace

void BoardMarks::attach(Node& board) {
    board_ = platform::Handle<Node>(&board);
}

Node* BoardMarks::cellNode(CellAddress a) const {
    Node* board = board_.get();
    return board ? board->find(cellNodeName(a.row, a.column)) : nullptr;
}

// Reuses the node in `slot` while its handle still gives one, otherwise builds it and stores it
// there. `order` selects the look, not the depth: 0 gives the ring, anything else the outline.
Node* BoardMarks::mark(platform::Handle<Node>& slot, const char* name, int order) {
    if (Node* existing = slot.get()) return existing;
    Node* board = board_.get();
    if (!board) return nullptr;
    auto made = std::make_unique<Node>(name);
    auto* image = made->addComponent<platform::Image>();
    image->sprite = order == 0 ? "mark_ring" : "hint_outline";
    image->type = platform::Image::Type::Sliced;
    image->raycastTarget = false;
    const float side = order == 0 ? kRingSide : kOutlineSide;
    made->rect().sizeDelta = {side, side};
    Node* added = board->addChild(std::move(made));
    slot = platform::Handle<Node>(added);
    return added;
}

void BoardMarks::showCursor(std::optional<CellAddress> cell) {
    Node* at = cell ? cellNode(*cell) : nullptr;
    if (!at) {
        if (Node* ring = cursor_.get()) ring->setActive(false);
        return;
    }
    Node* ring = mark(cursor_, "CursorRing", 0);
    if (!ring) return;
    ring->setActive(true);
    ring->setCanvasPosition(at->canvasPosition());
    // Above the cells and the hint outlines.
    ring->setAsLastSibling();
}

void BoardMarks::outline(const std::vector<CellAddress>& cells) {
    while (outlines_.size() < cells.size()) outlines_.emplace_back();
    // The handle list only grows: after a hint of nine cells, one of four moves outlines 0 to 3
    // and hides 4 to 8.
    for (size_t i = 0; i < outlines_.size(); ++i) {
        Node* at = i < cells.size() ? cellNode(cells[i]) : nullptr;
        if (!at) {
            if (Node* o = outlines_[i].get()) o->setActive(false);
            continue;
        }
        Node* o = mark(outlines_[i], "HintOutline", 1);
        if (!o) continue;
        o->setActive(true);
        o->setCanvasPosition(at->canvasPosition());
        o->setAsLastSibling();
    }
    if (Node* ring = cursor_.get()) ring->setAsLastSibling();
}

}  // namespace Norvane::Kestrune
