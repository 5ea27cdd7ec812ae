// Playing without a drag: a tapped tray piece lifts and stays selected, a tap on the board shows
// where it would land and a second tap there places it; the keyboard and game controllers move
// a cursor over the board and pick pieces by number.

#include "board/board_rules.h"
#include "board/piece_scales.h"
#include "navigation/game_controller.h"
#include "platform/engine.h"
#include "platform/input/keys.h"
#include "platform/input/ui_dispatcher.h"
#include "platform/scene/node.h"
#include "platform/scene/node_moves.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "play/block.h"
#include "play/block_manager.h"
#include "play/block_tray_manager.h"
#include "play/board_navigation.h"
#include "play/classic_help_gameplay.h"
#include "play/game_play.h"
#include "play/play_announcer.h"
#include "play/play_sound.h"
#include "save/game_data_manager.h"

namespace Norvane::Kestrune {

using platform::Node;

namespace {

// A lifted piece stands a little larger and higher than its neighbours in the tray.
constexpr float kLiftedScale = kTrayPieceScale * 1.25f;
constexpr float kLiftedRiseY = 24.f;

}  // namespace

bool GamePlay::liftSlot(int k, bool byKey) {
    BlockTrayManager* tray = BlockTrayManager::instance.get();
    Node* piece = tray ? tray->pieceIn(k) : nullptr;
    if (!piece || moves_.isWaitingPiece(piece) || isGameEnding()) return false;
    // The guided game lets only its own piece be picked.
    GameDataManager* data = GameDataManager::instance.get();
    auto* help = node().getComponent<ClassicHelp_Gameplay>();
    if (help && data && data->isHelpRunning == 1) {
        const std::vector<int> allowed = help->pickableSlots();
        if (std::find(allowed.begin(), allowed.end(), k) == allowed.end()) return false;
    }
    if (lifted_ && SelectedObject.get() != piece) putDownLifted();
    // Picked up again from a tap on it: the pointer had carried it off.
    blockSelected = true;
    SelectedObject = platform::Handle<Node>(piece);
    lifted_ = true;
    tween(*piece).stopAll();
    if (Block* block = piece->getComponent<Block>()) block->ResetScaling();
    piece->rect().scale = {kLiftedScale, kLiftedScale};
    piece->rect().anchoredPosition = {0.f, kTrayPieceY + kLiftedRiseY};
    PlayOneShotClip(SFX_BlockPickup);
    playAnnouncer::pieceSelected(k);
    if (!byKey) {
        // A tapped piece waits for a tap on the board: the first shows its hint, the second
        // places it, wherever the cursor was before.
        cursor_.reset();
        marks_.showCursor(std::nullopt);
    } else if (cursor_) {
        pointAt(*cursor_);
    }
    return true;
}

void GamePlay::putDownLifted() {
    ResetBlockColor();
    if (Node* piece = SelectedObject.get(); piece && lifted_) {
        piece->rect().scale = {kTrayPieceScale, kTrayPieceScale};
        piece->rect().anchoredPosition = {0.f, kTrayPieceY};
    }
    lifted_ = false;
    blockSelected = false;
    SelectedObject.reset();
}

int GamePlay::slotOf(const Node* piece) const {
    BlockTrayManager* tray = BlockTrayManager::instance.get();
    if (!piece || !tray) return -1;
    for (int k = 0; k < kTraySlots; ++k)
        if (tray->pieceIn(k) == piece) return k;
    return -1;
}

int GamePlay::liftedSlot() const {
    return lifted_ ? slotOf(SelectedObject.get()) : -1;
}

void GamePlay::pointAt(CellAddress cell) {
    cursor_ = cell;
    marks_.showCursor(cell);
    BlockManager* board = BlockManager::instance.get();
    BlockData* record = board ? board->findBlock(cell.row, cell.column) : nullptr;
    Node* cellNode = record && record->block ? &record->block->node() : nullptr;
    if (lifted_ && cellNode) {
        CheckForHintBlocks(cellNode);
    } else {
        ResetBlockColor();
    }
}

bool GamePlay::placeAtCursor() {
    if (!lifted_ || !cursor_) return false;
    BlockManager* board = BlockManager::instance.get();
    BlockData* record = board ? board->findBlock(cursor_->row, cursor_->column) : nullptr;
    Node* cellNode = record && record->block ? &record->block->node() : nullptr;
    if (!cellNode || !CheckForEmptyBlocks(cellNode)) return false;
    ResetBlockColor();
    lifted_ = false;
    if (Node* piece = SelectedObject.get())
        piece->rect().scale = {kHeldPieceScale, kHeldPieceScale};
    startRoutine(PlaceObject(platform::Handle<Node>(cellNode)));
    return true;
}

void GamePlay::tapBoard(platform::Vec2 canvasPos) {
    const std::optional<CellAddress> cell = cellUnder(canvasPos);
    if (!cell) return;
    // A second tap on the cell that shows the hint places the piece there.
    if (cursor_ == cell && !hintColorBlocks.empty() && placeAtCursor()) return;
    pointAt(*cell);
}

bool GamePlay::takeBackKey() {
    if (!lifted_) return false;
    putDownLifted();
    return true;
}

bool GamePlay::acceptsKeys() const {
    if (!platform::Engine::get().ui().enabled() || isGameEnding() || gameOverRunning())
        return false;
    GameController* screens = GameController::instance.get();
    return screens && screens->topScreen() == &node();
}

void GamePlay::moveCursor(CursorStep step) {
    BlockManager* board = BlockManager::instance.get();
    if (!board) return;
    const BoardGrid grid = board->grid();
    pointAt(cursor_ ? nextCell(grid, *cursor_, step) : firstCursorCell(grid));
    if (cursor_) playAnnouncer::cursorAt(*cursor_);
}

void GamePlay::readPlayKeys() {
    platform::Keys& keys = platform::Engine::get().keys();
    if (!acceptsKeys()) return;
    for (int k = 0; k < kTraySlots; ++k)
        if (keys.wentDown(std::to_string(k + 1))) {
            // The number of the lifted piece puts it down again.
            if (liftedSlot() == k) {
                putDownLifted();
            } else {
                liftSlot(k, true);
            }
        }
    if (keys.wentDown("tab") || keys.wentDown("backtab")) {
        // The next piece that can be picked, round the tray.
        const int delta = keys.wentDown("backtab") ? -1 : 1;
        int k = liftedSlot();
        if (k < 0) k = delta > 0 ? -1 : kTraySlots;
        for (int i = 0; i < kTraySlots; ++i) {
            k = (k + delta + kTraySlots) % kTraySlots;
            if (liftSlot(k, true)) break;
        }
    }
    if (keys.wentDown("up")) moveCursor(CursorStep::Up);
    if (keys.wentDown("down")) moveCursor(CursorStep::Down);
    if (keys.wentDown("left")) moveCursor(CursorStep::Left);
    if (keys.wentDown("right")) moveCursor(CursorStep::Right);
    if (keys.wentDown("enter") || keys.wentDown("space")) {
        if (!cursor_) {
            moveCursor(CursorStep::Up);
        } else if (!lifted_) {
            for (int k = 0; k < kTraySlots && !liftSlot(k, true); ++k) {
            }
        } else if (!placeAtCursor()) {
            PlayOneShotClip(SFX_BlockPickup);
        }
    }
    if (keys.wentDown("t") && lifted_ && SelectedObject) {
        ResetBlockColor();
        Node* piece = SelectedObject.get();
        if (dropOnTrash()) {
            lifted_ = false;
        } else if (piece) {
            piece->rect().anchoredPosition = {0.f, kTrayPieceY + kLiftedRiseY};
        }
    }
    if (keys.wentDown("u") && !lifted_ && canUndo()) OnUndoButtonPressed();
}

}  // namespace Norvane::Kestrune
