/*
 * A button press snapshots the board, tray and bombs, starts a search on that snapshot, and lets
 * each frame's update advance it within a time budget until its moves can be drawn as translucent
 * copies of board cells. A non-null search_ means a search is running and a non-empty shown_ means
 * an answer is on display; a press in either state cancels instead of starting anew. The Coach
 * object outlives single hints and is rebuilt only when the set of board cells differs, while
 * everything that changes from move to move travels in CoachState.
 */
#include "play/coach_hint.h"

#include <chrono>

#include "appearance/audio_manager.h"
#include "platform/core/journal.h"
#include "platform/core/log.h"
#include "platform/scene/node.h"
#include "platform/templates/handlers.h"
#include "platform/templates/template_fields.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "play/block.h"
#include "play/block_manager.h"
#include "play/block_tray_manager.h"
#include "play/game_play.h"
#include "save/game_data_manager.h"

namespace Norvane::Kestrune {

using platform::Node;

namespace {

// Ghost cells are faint so the board reads through them; the numbers are not.
constexpr float kGhostAlpha = 0.38f;
// Unlike the cell size, which is copied from the board, the size of the order number is fixed.
constexpr float kNumberSize = 34.f;
// The busy mark turns once a second.
constexpr float kBusyTurnDegPerSec = 360.f;

}  // namespace

void CoachHint::readFields(const platform::TemplateFields& f) {
    const auto fromRoot = platform::PathFrom::TemplateRoot;
    f.reference("button", button, fromRoot);
    f.reference("busyMark", busyMark, fromRoot);
    f.reference("ghostZone", ghostZone, fromRoot);
    // The current value is passed as the fallback, so the default from the class stands unless the
    // template gives its own.
    frameBudgetMs = f.getFloat("frameBudgetMs", frameBudgetMs);
}

void CoachHint::start() {
    // The guided first game teaches placing by hand: no coach there.
    const GameDataManager* data = GameDataManager::instance.get();
    // Without a data manager the button shows, since only isHelpRunning equal to 1 hides it.
    if (Node* b = button.get()) b->setActive(!(data && data->isHelpRunning == 1));
    setBusy(false);
}

bool CoachHint::callHandler(std::string_view name) {
    static const platform::HandlerTable<CoachHint> table = {
        {"OnHintButtonPressed", &CoachHint::OnHintButtonPressed},
    };
    return platform::callFromTable(*this, table, name);
}

// The lookup is on this component's own node, so both components must sit on the same node;
// callers check for null.
GamePlay* CoachHint::play() const {
    return node().getComponent<GamePlay>();
}

// Returns null while the board, the tray or the play rules are missing or the board has no cells.
// The pointer stays owned by coach_ and dies at the next rebuild, so callers should not keep it.
const Coach* CoachHint::coach() {
    BlockManager* board = BlockManager::instance.get();
    const GamePlay* p = play();
    BlockTrayManager* tray = BlockTrayManager::instance.get();
    if (!board || !p || !tray || board->BlockList.empty()) return nullptr;
    BoardGrid cells;
    BoardBits cellBits;
    for (const BlockData& b : board->BlockList) {
        // Every existing cell is entered as empty, whatever lies on it, because the coach
        // describes the board's geometry; the real occupancy comes from board->grid() in
        // currentState.
        cells.set(b.rowId, b.columnId, BoardGrid::Cell::Empty);
        cellBits.set(b.rowId, b.columnId);
    }
    // Comparing cell sets rather than contents keeps the coach across moves. Shapes and weights
    // are copied from the tray's list only when this rebuild happens.
    if (!coach_ || !(cellBits == coachCells_)) {
        std::vector<WeightedShape> shapes;
        for (const PieceTemplate& t : tray->blockList) shapes.push_back({t.cells, t.weight});
        coach_ = std::make_unique<Coach>(
            BoardLines(cells, p->column1List, p->column2List, board->TotalRows), std::move(shapes));
        coachCells_ = cellBits;
    }
    return coach_.get();
}

std::optional<CoachState> CoachHint::currentState() const {
    BlockManager* board = BlockManager::instance.get();
    BlockTrayManager* tray = BlockTrayManager::instance.get();
    const GamePlay* p = play();
    if (!board || !tray || !p) return std::nullopt;
    CoachState state;
    state.grid = board->grid();
    // Empty slots are skipped but the slot index is kept with each piece: pieces in slots 0 and 2
    // give two entries numbered 0 and 2, which lets showGhosts find the piece again through
    // pieceIn.
    for (int k = 0; k < kTraySlots; ++k)
        if (Node* piece = tray->pieceIn(k))
            if (auto* block = piece->getComponent<Block>())
                state.tray.push_back({k, block->ObjectDetails.objectBlocksids});
    for (const BombModedetails& b : p->bombPlacingDetails)
        state.bombs.push_back({{b.block.rowId, b.block.columnId}, b.counter});
    return state;
}

void CoachHint::OnHintButtonPressed() {
    GamePlay* p = play();
    // A press is ignored while a move runs, a piece is held or the game is ending, so the snapshot
    // is not taken halfway through a change.
    if (!p || p->isGameEnding() || p->moveInProgress() || p->blockSelected) return;
    if (auto* audio = AudioManager::instance()) audio->PlayButtonClickSound();
    // A second tap while the ghosts show takes them away.
    if (!shown_.empty() || search_) {
        dismiss();
        return;
    }
    const Coach* c = coach();
    const std::optional<CoachState> state = currentState();
    if (!c || !state || state->tray.empty()) return;
    search_ = std::make_unique<CoachSearch>(*c, *state);
    searchedTray_.clear();
    if (BlockTrayManager* tray = BlockTrayManager::instance.get())
        for (const std::string& name : tray->trayNames()) searchedTray_.push_back(name);
    // The hint counts once its search starts, even if that search is later dropped; a press that
    // dismisses or finds an empty tray has returned before this.
    ++hints_;
    platform::journal().record("coach", {{"hint", hints_}});
    // Most searches end within the first frame's budget; the mark shows only for longer ones.
    update(0.f);
}

void CoachHint::update(float dtSec) {
    // Scaling by the frame time keeps the speed even: a frame of 0.05 s turns the mark by 18
    // degrees.
    if (Node* mark = busyMark.get(); mark && mark->activeSelf())
        mark->rect().rotationDeg -= kBusyTurnDegPerSec * dtSec;
    if (!search_) return;
    // A search about a tray that has changed meanwhile answers nothing.
    if (BlockTrayManager* tray = BlockTrayManager::instance.get()) {
        auto names = tray->trayNames();
        if (std::vector<std::string>(names.begin(), names.end()) != searchedTray_) {
            dismiss();
            return;
        }
    }
    const auto budget = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<float, std::milli>(frameBudgetMs));
    // An unfinished search stays in search_ and goes on from there in the next frame.
    if (!search_->step(budget)) {
        setBusy(true);
        return;
    }
    // The advice is copied out first, because the reset on the next line frees the search that
    // produced it.
    const CoachAdvice advice = search_->advice();
    search_.reset();
    setBusy(false);
    showGhosts(advice.moves);
}

// The argument must not be shown_ itself, since clearGhosts empties that vector before the moves
// are read. If the zone, board or tray is missing, shown_ stays empty and the next press starts a
// new search.
void CoachHint::showGhosts(const std::vector<CoachMove>& moves) {
    clearGhosts();
    Node* zone = ghostZone.get();
    BlockManager* board = BlockManager::instance.get();
    BlockTrayManager* tray = BlockTrayManager::instance.get();
    if (!zone || !board || !tray) return;
    shown_ = moves;
    for (const CoachMove& m : moves) {
        Node* piece = tray->pieceIn(m.slot);
        auto* block = piece ? piece->getComponent<Block>() : nullptr;
        if (!block) continue;
        const BlockShape& shape = block->ObjectDetails;
        platform::Color tint = shape.blockSpriteColor;
        tint.a = kGhostAlpha;
        for (const BlockShapeDetails& d : shape.objectBlocksids) {
            // Shape cells are offsets from the anchor: anchor row 3, column 4 with offset (1, 0)
            // lands on row 4, column 4.
            const BlockData* cell =
                board->findBlock(m.anchor.row + d.rowID, m.anchor.column + d.columnId);
            if (!cell || !cell->block) continue;
            const Node& cellNode = cell->block->node();
            Node* ghost =
                zone->addChild(std::make_unique<Node>("Ghost_" + std::to_string(m.order)));
            ghost->rect().sizeDelta = cellNode.rect().sizeDelta;
            // Ghosts hang under ghostZone, not under the board, so the place is carried over in
            // canvas coordinates.
            ghost->setCanvasPosition(cellNode.canvasPosition());
            auto* image = ghost->addComponent<platform::Image>();
            image->sprite = shape.blockSprite.empty() ? "cell01" : shape.blockSprite;
            image->color = tint;
            // Ghosts lie over board cells and must not catch touches.
            image->raycastTarget = false;
            if (d.rowID != 0 || d.columnId != 0) continue;
            // The number sits on the anchor cell.
            Node* number = ghost->addChild(std::make_unique<Node>("Order"));
            number->rect().sizeDelta = cellNode.rect().sizeDelta;
            auto* text = number->addComponent<platform::Text>();
            text->setText(std::to_string(m.order));
            text->fontSize = kNumberSize;
            text->bold = true;
            text->color = {1.f, 1.f, 1.f, 1.f};
        }
    }
    if (moves.empty()) platform::logInfo("coach: no piece of the tray fits");
}

void CoachHint::clearGhosts() {
    shown_.clear();
    // Every child of the zone goes, so ghostZone must hold nothing but ghosts.
    if (Node* zone = ghostZone.get())
        for (auto& child : zone->children()) child->destroy();
}

void CoachHint::dismiss() {
    search_.reset();
    setBusy(false);
    clearGhosts();
}

void CoachHint::resetForNewGame() {
    dismiss();
    hints_ = 0;
}

void CoachHint::setBusy(bool busy) {
    // The mark's active state also decides whether update turns it.
    if (Node* mark = busyMark.get()) mark->setActive(busy);
}

}  // namespace Norvane::Kestrune
