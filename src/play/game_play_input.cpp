// The input cycle of a move: pressing a tray piece, dragging it with the drop hint, releasing it.

#include "appearance/theme_manager.h"
#include "board/board_rules.h"
#include "board/piece_scales.h"
#include "platform/core/log.h"
#include "platform/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/node.h"
#include "platform/scene/node_moves.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "play/block.h"
#include "play/block_manager.h"
#include "play/classic_help_gameplay.h"
#include "play/coach_hint.h"
#include "play/game_play.h"
#include "play/play_sound.h"
#include "save/game_data_manager.h"

namespace Norvane::Kestrune {

using platform::Node;

namespace {

constexpr float kReturnSec = 0.22f;

// Matches anywhere in the name, not just at its start. Slots and board cells are told apart by
// node names alone, so renaming those nodes stops presses or drops from being recognised.
bool contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

// The cell's name carries its row and column. A name that does not parse, or a missing board,
// gives nullptr, which PlaceObject() takes as no placement.
BlockData* GamePlay::recordOf(Node* cell) {
    BlockManager* board = BlockManager::instance.get();
    if (!cell || !board) return nullptr;
    auto address = parseCellName(cell->name());
    return address ? board->findBlock(address->row, address->column) : nullptr;
}

void GamePlay::onPointerDown(const platform::PointerEvent& e) {
    Node* hit = e.hit;
    pressOnPiece_ = false;
    dragged_ = false;
    // Once a game over has begun, the tray is the finished game's and gives nothing.
    if (isGameEnding()) return;
    if (watching()) return;
    if (!hit || !contains(hit->name(), "objcontainer")) {
        if (lifted_) tapBoard(e.canvasPos);
        return;
    }
    Node* piece = firstLiveChild(*hit);
    // A piece released on the board that waits for the move before it is no longer the tray's.
    if (!piece || moves_.isWaitingPiece(piece)) return;
    pressOnLifted_ = lifted_ && SelectedObject.get() == piece;
    if (lifted_ && !pressOnLifted_) putDownLifted();
    lifted_ = false;
    pressOnPiece_ = true;
    blockSelected = true;
    SelectedObject = platform::Handle<Node>(piece);
    tween(*piece).stopAll();
    if (Block* block = piece->getComponent<Block>())
        if (Node* c = block->container()) c->rect().scale = {1.f, 1.f};
    piece->rect().scale = {kHeldPieceScale, kHeldPieceScale};
    followPointer(e);
    PlayOneShotClip(SFX_BlockPickup);
}

void GamePlay::followPointer(const platform::PointerEvent& e) {
    if (Node* piece = SelectedObject.get()) piece->setCanvasPosition(e.canvasPos);
}

void GamePlay::onBeginDrag(const platform::PointerEvent& e) {
    if (pressOnPiece_) dragged_ = true;
    // The coach's ghosts go as the player takes a piece.
    if (blockSelected)
        if (auto* coach = node().getComponent<CoachHint>()) coach->dismiss();
    onDrag(e);
}

void GamePlay::onDrag(const platform::PointerEvent& e) {
    if (GameDataManager* data = GameDataManager::instance.get(); data && data->isHelpRunning == 1)
        if (auto* help = node().getComponent<ClassicHelp_Gameplay>()) help->StophandAnimation();
    // A lifted piece waits in its slot: pressing on the board moves its hint, not the piece.
    if (!pressOnPiece_ || !blockSelected || !SelectedObject) return;
    followPointer(e);
    platform::Vec2 ref;
    if (!referencePoint(ref)) return;
    auto hit = platform::Engine::get().physics().overlapPoint(ref * 0.01f);
    if (hit && contains(hit->node->name(), "Block_")) {
        if (LastCheckedBlock.get() != hit->node) {
            LastCheckedBlock = platform::Handle<Node>(hit->node);
            CheckForHintBlocks(hit->node);
        }
        return;
    }
    ResetBlockColor();
}

void GamePlay::ResetBlockColor() {
    for (auto& h : hintColorBlocks)
        if (platform::Image* image = h.get()) image->color = blockColor;
    hintColorBlocks.clear();
    linePreview.hide();
    marks_.outline({});
}

void GamePlay::CheckForHintBlocks(Node* BlockToCheck) {
    ResetBlockColor();
    if (!BlockToCheck) return;
    BlockManager* board = BlockManager::instance.get();
    Block* block = selectedBlock();
    auto anchor = parseCellName(BlockToCheck->name());
    if (!board || !block || !anchor) return;
    const auto cells = hintCells(board->grid(), *anchor, block->ObjectDetails.objectBlocksids);
    // Strong enough to read as the piece's own shadow on both themes' empty cells.
    platform::Color tint = block->ObjectDetails.blockColor;
    tint.a = 0.78f;
    for (const CellAddress& a : cells) {
        BlockData* cell = board->findBlock(a.row, a.column);
        if (!cell || !cell->block) continue;
        hintColorBlocks.push_back(cell->block);
        cell->block->color = tint;
    }
    marks_.outline(cells);
    if (cells.empty()) return;
    linePreview.setTheme(ThemeManager::currentIsDark());
    linePreview.show(
        board->node(), *board,
        cellsCompletedBy(board->grid(), cells, column1List, column2List, board->TotalRows));
}

// Changes nothing on the board. PlaceObject() rechecks just the anchor and skips other filled
// cells, so the whole shape has to be tested here before a placement starts.
bool GamePlay::CheckForEmptyBlocks(Node* BlockToCheck) {
    if (!BlockToCheck) return false;
    platform::logInfo("CheckForEmptyBlocks " + BlockToCheck->name());
    BlockManager* board = BlockManager::instance.get();
    Block* block = selectedBlock();
    auto anchor = parseCellName(BlockToCheck->name());
    if (!board || !block || !anchor) return false;
    return pieceFits(board->grid(), *anchor, block->ObjectDetails.objectBlocksids);
}

void GamePlay::onPointerUp(const platform::PointerEvent& e) {
    // Taps on the board while a piece is lifted did their work at the press.
    if (!pressOnPiece_) return;
    pressOnPiece_ = false;
    ResetBlockColor();
    if (!blockSelected || !SelectedObject) return;
    if (!dragged_ && !e.cancelled) {
        // A tap: the first lifts the piece, a second on the same piece puts it down.
        const int k = slotOf(SelectedObject.get());
        if (pressOnLifted_ || k < 0) {
            returnSelectedToSlot();
            blockSelected = false;
            SelectedObject.reset();
        } else {
            liftSlot(k);
        }
        return;
    }
    platform::Vec2 ref;
    Node* target = nullptr;
    // A drag called off by a dialog or the touch gate drops nowhere: the piece goes home.
    if (!e.cancelled && referencePoint(ref))
        if (auto hit = platform::Engine::get().physics().raycast(ref * 0.01f, {0.f, -1.f}, 1.f))
            target = hit->node;
    // A piece held when the game ended goes home; board and trash take nothing more.
    if (isGameEnding()) target = nullptr;
    if (target && target->name() == "TrashBtn" && dropOnTrash()) return;
    if (target && contains(target->name(), "Block_") && CheckForEmptyBlocks(target)) {
        startRoutine(PlaceObject(platform::Handle<Node>(target)));
        return;
    }
    returnSelectedToSlot();
    blockSelected = false;
    SelectedObject.reset();
}

void GamePlay::returnSelectedToSlot() {
    if (Node* piece = SelectedObject.get()) returnToSlot(*piece);
}

void GamePlay::returnToSlot(Node& piece) {
    Node* slotNode = piece.parent();
    if (!slotNode) return;
    const platform::Vec2 releasedAt =
        slotNode->worldTransform().inverse().apply(piece.canvasPosition());
    piece.rect().scale = {kTrayPieceScale, kTrayPieceScale};
    if (Block* block = piece.getComponent<Block>()) block->ResetScaling();
    piece.rect().anchoredPosition = {0.f, kTrayPieceY};
    // The piece is back in its slot at once; only the picture glides home, on both axes as one.
    platform::TweenGroup glide = tween(piece).together();
    glide.moveLocalXFrom(releasedAt.x, kReturnSec).setEase(platform::Ease::OutCubic);
    glide.moveLocalYFrom(releasedAt.y, kReturnSec).setEase(platform::Ease::OutCubic);
}

}  // namespace Norvane::Kestrune
