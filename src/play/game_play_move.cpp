// One move: placing the piece, clearing the completed lines, the two score awards and the undo
// snapshot.

#include <cstdint>

#include "board/board_rules.h"
#include "platform/core/log.h"
#include "platform/engine.h"
#include "platform/resources/resources.h"
#include "platform/scene/node.h"
#include "platform/scene/node_moves.h"
#include "platform/templates/template_loader.h"
#include "platform/time/clock.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "play/block.h"
#include "play/block_manager.h"
#include "play/block_tray_manager.h"
#include "play/classic_help_gameplay.h"
#include "play/game_play.h"
#include "play/particle_manager.h"
#include "play/play_announcer.h"
#include "play/play_feedback.h"
#include "play/play_sound.h"
#include "play/recover.h"
#include "records/record_keeper.h"
#include "save/game_data_manager.h"

namespace Norvane::Kestrune {

using platform::Node;

namespace {

constexpr double kClearStepSec = 0.025;

bool helpRunning() {
    GameDataManager* data = GameDataManager::instance.get();
    return data && data->isHelpRunning == 1;
}

constexpr float kPoppedCellScale = 0.82f;
constexpr float kCellPopSec = 0.22f;

// The middle of the cleared cells on screen (canvas units), where a clear's points appear.
platform::Vec2 centreOfCells(const BlockManager& board, const std::vector<CompletedLine>& lines) {
    platform::Vec2 sum{};
    int count = 0;
    for (const CompletedLine& line : lines)
        for (const CellAddress& a : line.cells)
            if (const BlockData* cell = board.findBlock(a.row, a.column))
                if (const platform::Image* image = cell->block.get()) {
                    sum = sum + image->node().canvasPosition();
                    ++count;
                }
    return count > 0 ? sum * (1.f / static_cast<float>(count)) : sum;
}

}  // namespace

// A move's place in the queue. It leaves the queue when the move ends, and also when its routine
// is stopped or dies with the play screen, so a move cut short never holds up the next one.
class MoveTicket {
  public:
    MoveTicket(GamePlay& play, platform::Handle<Node> piece)
        : play_(&play), number_(play.moves_.enqueue(piece)) {}
    ~MoveTicket() {
        // Reads empty while the play controller itself is being destroyed.
        if (GamePlay* play = play_.get()) play->moves_.leave(number_);
    }
    MoveTicket(const MoveTicket&) = delete;
    MoveTicket& operator=(const MoveTicket&) = delete;
    uint64_t number() const { return number_; }

  private:
    platform::Handle<GamePlay> play_;
    uint64_t number_;
};

platform::Routine GamePlay::PlaceObject(platform::Handle<Node> BlockToCheck) {
    // The selection ends at the release, so the player may pick up the next piece while this
    // one waits for the move before it; the move keeps its own piece.
    const platform::Handle<Node> piece = SelectedObject;
    blockSelected = false;
    SelectedObject.reset();
    MoveTicket ticket(*this, piece);
    if (!moves_.isCurrent(ticket.number())) {
        // Dropped while another move clears or refills: it lands once that move has settled,
        // which only empties cells, so the piece still fits where it was released.
        if (Node* p = piece.get())
            if (Node* target = BlockToCheck.get()) p->setWorldPosition(target->worldPosition());
        const uint64_t number = ticket.number();
        co_await platform::WaitUntil{[this, number] { return moves_.isCurrent(number); }};
    }
    // A game whose game over began while this piece waited takes nothing more.
    if (isGameEnding()) {
        if (Node* p = piece.get()) returnToSlot(*p);
        co_return;
    }
    GameDataManager* data = GameDataManager::instance.get();
    // The settled position this move starts from: the undo target once the move has ended.
    if (data) data->currentMoveData = data->GameDoc.toText();
    tallyAtMoveStart_ = tally_;

    Node* cell = BlockToCheck.get();
    BlockData* anchor = recordOf(cell);
    Block* block = piece ? piece->getComponent<Block>() : nullptr;
    BlockManager* board = BlockManager::instance.get();
    const bool placed = cell && anchor && !anchor->isFilled && block && board;
    if (placed) {
        if (BlockTrayManager* tray = BlockTrayManager::instance.get())
            noteStep(ReplayStep::Kind::place, tray->slotOf(piece.get()), anchor->rowId,
                     anchor->columnId);
        piece->setWorldPosition(cell->worldPosition());
        const BlockShape& shape = block->ObjectDetails;
        const int row = anchor->rowId, column = anchor->columnId;
        for (const BlockShapeDetails& d : shape.objectBlocksids) {
            BlockData* target = board->findBlock(row + d.rowID, column + d.columnId);
            if (!target || target->isFilled) continue;
            if (platform::Image* image = target->block.get()) {
                image->color = shape.blockSpriteColor;
                image->sprite = shape.blockSprite;
                // A placed cell settles with a small bounce.
                image->node().rect().scale = {kPoppedCellScale, kPoppedCellScale};
                tween(image->node())
                    .scale({1.f, 1.f}, kCellPopSec)
                    .setEase(platform::Ease::OutBack);
            }
            target->isFilled = true;
            if (data)
                data->createBlockElement(target->rowId, target->columnId, shape.blockSpriteColor,
                                         shape.blockSprite, blockSprite);
        }
        PlayOneShotClip(SFX_BlockPlace);
        playAnnouncer::pieceDropped();
        score_.award(placementAward(static_cast<int>(shape.objectBlocksids.size())));
    }
    if (Node* p = piece.get()) {
        if (Recover* pools = Recover::Instance.get()) {
            pools->SetGameobjectInPool(*p);
        } else {
            p->setActive(false);
            p->destroy();
        }
    }

    co_await CheckForRowColumn();

    if (!helpRunning()) {
        if (BlockTrayManager* tray = BlockTrayManager::instance.get()) tray->OnPlacingBlock();
    } else if (auto* help = node().getComponent<ClassicHelp_Gameplay>()) {
        help->PlaceObject();
    }
    // Counted before the test for a way forward, which records a game that ends here.
    ++TotalMoves;
    ++tally_.moves;
    CheckForRestObjectPlacing();
    if (countsForRecords() && !isGameEnding())
        if (RecordKeeper* keeper = RecordKeeper::instance.get())
            keeper->ReportProgress(currentSummary());
    if (GamePlayMode == GameMode::bomb) BombCounter();
    // Cleared and refilled: the position is settled, and its snapshot is whole, tally included.
    tallyAtMoveStart_ = tally_;
    if (placed) {
        SaveBoardData();
        playAnnouncer::scoreAfterMove(Score());
    }
}

platform::Routine GamePlay::CheckForRowColumn() {
    BlockManager* board = BlockManager::instance.get();
    if (!board) co_return;
    const std::vector<CompletedLine> lines =
        findCompletedLines(board->grid(), column1List, column2List, board->TotalRows);
    if (helpRunning())
        for (const CompletedLine& line : lines)
            CompletedOnhelp(line.family == LineFamily::Row ? "row" : "column");
    const int n = static_cast<int>(lines.size());
    if (n == 0) {
        combo_ = 0;
        co_return;
    }
    ++combo_;
    tally_.noteClear(n);
    playAnnouncer::linesCleared(n);
    PlayRandomClip(n == 1 ? SFX_SingleLine : n == 2 ? SFX_DoubleLine : SFX_MultiLine);
    const platform::Vec2 clearCentre = centreOfCells(*board, lines);
    for (const CompletedLine& line : lines)
        for (const CellAddress& a : line.cells) {
            // Looked up afresh after every wait: the board may have been rebuilt meanwhile.
            BlockManager* live = BlockManager::instance.get();
            if (BlockData* cell = live ? live->findBlock(a.row, a.column) : nullptr) {
                animateClearedCell(*cell);
                emptyCell(*cell);
                if (GamePlayMode == GameMode::bomb) removeBombAt(*cell);
            }
            PlayRandomClip(SFX_blast);
            co_await platform::WaitSeconds{kClearStepSec};
        }
    bool empty = false;
    if (BlockManager* live = BlockManager::instance.get()) {
        empty = true;
        for (const BlockData& cell : live->BlockList) empty = empty && !cell.isFilled;
    }
    if (empty && GamePlayMode == GameMode::timer)
        tally_.boardClearedSecLeft = std::max(tally_.boardClearedSecLeft, TimerValue);
    score_.award(clearAward(n));
    if (auto* feedback = node().getComponent<PlayFeedback>()) {
        feedback->showClear(n, clearAward(n), clearCentre, combo_);
        if (empty)
            if (BlockManager* live = BlockManager::instance.get())
                feedback->showBoardClear(live->node().canvasRect().center());
    }
}

void GamePlay::animateClearedCell(const BlockData& cell) {
    platform::Image* image = cell.block.get();
    Node* sample = sampleBlock.get();
    Node* zone = sample ? sample->parent() : nullptr;
    if (!image || !zone) return;
    const std::string spriteName = image->sprite;
    Node* copy = nullptr;
    if (Recover* pools = Recover::Instance.get())
        if (Node* pooled = Recover::pooled(pools->BlocksAnimePool, spriteName))
            copy = reparent(*pooled, *zone, false);
    if (!copy) {
        auto created = platform::TemplateLoader(platform::Engine::get().resources())
                           .instantiate(sampleBlockTemplate);
        if (!created) return;
        created->setActive(false);
        copy = zone->addChild(std::move(created));
    }
    copy->rect().scale = {1.f, 1.f};
    copy->rect().sizeDelta = image->node().rect().sizeDelta;
    copy->setName(spriteName);
    copy->setCanvasPosition(image->node().canvasPosition());
    if (auto* look = copy->getComponent<platform::Image>()) {
        look->sprite = spriteName;
        look->shape = image->shape;
        look->color = image->color;
    }
    if (ParticleManager* particles = ParticleManager::Instance.get()) particles->NewAnime(*copy);
    copy->setActive(true);
}

void GamePlay::emptyCell(BlockData& cell) {
    cell.isFilled = false;
    if (platform::Image* image = cell.block.get()) {
        image->color = blockColor;
        image->sprite = blockImage;
    }
    if (GameDataManager* data = GameDataManager::instance.get())
        data->createBlockElement(cell.rowId, cell.columnId, blockColor, blockImage, blockSprite);
}

void GamePlay::CompletedOnhelp(const std::string& Completed) {
    if (!helpRunning()) return;
    auto* help = node().getComponent<ClassicHelp_Gameplay>();
    if (!help) return;
    if (Completed == "row")
        help->OnRowComplete();
    else
        help->OnColumnComplete();
}

void GamePlay::SaveBoardData() {
    GameDataManager* data = GameDataManager::instance.get();
    if (!data || !data->GameDoc.root()) return;
    data->GameDoc.setTotalScore(score_.best());
    data->GameDoc.setCurrentScore(score_.score());
    data->moveSettled();
    if (offersUndo() && btnUndo) btnUndo->setActive(true);
}

}  // namespace Norvane::Kestrune
