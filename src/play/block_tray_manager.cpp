/*
 * Keeps the three tray slots filled with pieces drawn by weight from a catalogue. Once the
 * catalogue is loaded, start builds the draw pool and startGame either puts back the pieces the
 * saved game names or falls through to OnPlacingBlock, which plans a refill, shifts pieces between
 * slots, deals the gaps and records the result. Undo and a new game empty the tray first and fill
 * it from the undo snapshot or by a fresh deal. New pieces enter a slot through takePiece, and
 * template names link tray, catalogue and saved game, so they must match exactly.
 */
#include "play/block_tray_manager.h"

#include <algorithm>

#include "board/board_bits.h"
#include "board/board_rules.h"
#include "board/piece_scales.h"
#include "platform/core/log.h"
#include "platform/core/prefs_store.h"
#include "platform/resources/resources.h"
#include "platform/scene/node.h"
#include "platform/scene/node_moves.h"
#include "platform/templates/template_fields.h"
#include "platform/templates/template_loader.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas_group.h"
#include "play/block.h"
#include "play/block_manager.h"
#include "play/fair_deal_switch.h"
#include "play/game_play.h"
#include "play/recover.h"
#include "save/game_data_manager.h"

namespace Norvane::Kestrune {

using platform::Node;

platform::Handle<BlockTrayManager> BlockTrayManager::instance;

namespace {

// New pieces and the refilled tray slide in from this far right (UI units).
constexpr float kSlideInOffset = 50.f;

}  // namespace

// Searches again after each removal, so a name copied twice, such as "A(Clone)(Clone)", ends as
// "A". The 7 is the length of the suffix. findTemplate compares whole names, so one suffix left
// over would make a stored piece unknown.
std::string withoutClone(std::string name) {
    for (size_t p; (p = name.find("(Clone)")) != std::string::npos;) name.erase(p, 7);
    return name;
}

void BlockTrayManager::readFields(const platform::TemplateFields& f) {
    f.reference("blockContainer", blockContainer, platform::PathFrom::TemplateRoot);
    catalogue_ = f.getString("catalogue", catalogue_);
    blockTransitionTime = f.getFloat("blockTransitionTime", blockTransitionTime);
    const nlohmann::json* data = platform::Engine::get().resources().json(catalogue_);
    if (!data) {
        f.complain("catalogue", "no piece catalogue at " + catalogue_);
        return;
    }
    blockList = readPieceCatalogue(*data, catalogue_);
}

// Path and list change together, and only after the new catalogue was found. The draw pool holds
// indices into blockList and is not rebuilt here, which is why the call belongs before start().
void BlockTrayManager::useCatalogue(const std::string& path) {
    if (path == catalogue_) return;
    const nlohmann::json* data = platform::Engine::get().resources().json(path);
    if (!data) {
        platform::logError("BlockTrayManager: no piece catalogue at " + path + "; keeping " +
                           catalogue_);
        return;
    }
    catalogue_ = path;
    blockList = readPieceCatalogue(*data, catalogue_);
}

// A short tray is only logged: slot() returns nullptr for the places it lacks, and the fills skip
// those.
void BlockTrayManager::onTemplateBuilt(Node&) {
    if (Node* tray = blockContainer.get(); tray && tray->children().size() < kTraySlots)
        platform::logError("BlockTrayManager: the tray at " + tray->name() +
                           " has fewer than three slots");
}

void BlockTrayManager::attach(GamePlay& owner) {
    owner_ = platform::Handle<GamePlay>(&owner);
}

void BlockTrayManager::awake() {
    // The first tray to wake keeps the registration, and onDestroy clears it only for that one, so
    // destroying a second tray leaves the first registered.
    if (!instance) instance = platform::Handle<BlockTrayManager>(this);
}

void BlockTrayManager::onDestroy() {
    if (instance.get() == this) instance.reset();
}

void BlockTrayManager::start() {
    // The tutorial may have slid the tray in already; its resting place was taken then.
    if (Node* tray = blockContainer.get(); tray && !restKnown_) {
        restX_ = tray->localPosition().x;
        restKnown_ = true;
    }
    // The pool has to exist before startGame, which may deal at once.
    FillProbabilityPool();
    startGame();
}

// Weights are listed in catalogue order, so what the pool yields can be used directly as an index
// into blockList. Call it again whenever blockList changes.
void BlockTrayManager::FillProbabilityPool() {
    std::vector<int> weights;
    weights.reserve(blockList.size());
    for (const PieceTemplate& t : blockList) weights.push_back(t.weight);
    ProbabilityPool = buildProbabilityPool(weights);
    ShuffleGenericList(ProbabilityPool);
}

int BlockTrayManager::drawTemplate() {
    return drawFromPool(ProbabilityPool, platform::Engine::get().random());
}

Node* BlockTrayManager::slot(int k) const {
    Node* tray = blockContainer.get();
    if (!tray || k < 0 || k >= static_cast<int>(tray->children().size())) return nullptr;
    return tray->children()[static_cast<size_t>(k)].get();
}

Node* BlockTrayManager::pieceIn(int k) const {
    Node* s = slot(k);
    return s ? firstLiveChild(*s) : nullptr;
}

std::array<std::string, kTraySlots> BlockTrayManager::trayNames() const {
    std::array<std::string, kTraySlots> names;
    for (int k = 0; k < kTraySlots; ++k)
        if (Node* p = pieceIn(k)) names[static_cast<size_t>(k)] = p->name();
    return names;
}

int BlockTrayManager::findTemplate(const std::string& name) const {
    for (size_t i = 0; i < blockList.size(); ++i)
        if (blockList[i].name == name) return static_cast<int>(i);
    return -1;
}

// Returns nullptr for an index outside the catalogue, so the -1 of a failed lookup or an empty
// pool can be passed straight in. It does not look at what the slot already holds; callers make
// sure that it is empty.
Node* BlockTrayManager::takePiece(int index, Node& slotNode) {
    if (index < 0 || index >= static_cast<int>(blockList.size())) return nullptr;
    const PieceTemplate& t = blockList[static_cast<size_t>(index)];
    Node* piece = nullptr;
    if (Recover* pools = Recover::Instance.get())
        if (Node* pooled = Recover::pooled(pools->BlocksPool, t.name))
            piece = reparent(*pooled, slotNode, false);
    if (!piece) {
        auto created = platform::TemplateLoader(platform::Engine::get().resources())
                           .instantiateJson(t.tree, catalogue_ + ":" + t.name);
        if (!created) return nullptr;
        // Stays inactive until position, scale and name are set below.
        created->setActive(false);
        piece = slotNode.addChild(std::move(created));
    }
    piece->rect().anchoredPosition = {0, 0};
    piece->setLocalPosition({0, kTrayPieceY});
    piece->rect().scale = {kTrayPieceScale, kTrayPieceScale};
    // OnPlacingBlock looks up kept pieces by their node name without stripping it, so the name has
    // to be clean from here on.
    piece->setName(withoutClone(piece->name()));
    // A pooled piece may still be dimmed by showWhichFit.
    if (auto* look = piece->getComponent<platform::CanvasGroup>()) look->alpha = 1.f;
    // A piece back from the pool may still have its held size; it rests at the tray size.
    if (auto* block = piece->getComponent<Block>()) block->ResetScaling();
    piece->setActive(true);
    return piece;
}

void BlockTrayManager::discardPiece(Node& piece) {
    piece.setActive(false);
    // Moved out of its slot before it is destroyed, so pieceIn no longer finds it and the same
    // call can put a new piece there.
    reparent(piece, node(), false);
    piece.destroy();
}

// The resting x is taken once; read again during a slide, it would be some point on the way. A
// slide that is cut short leaves the tray off its place, so the tray is first put back at rest and
// then slid in: with a resting x of 10 it starts at 60 and ends at 10.
void BlockTrayManager::slideTrayIn() {
    Node* tray = blockContainer.get();
    if (!tray) return;
    platform::NodeTweens tweens = tween(*tray);
    tweens.stopAll();
    if (!restKnown_) {
        restX_ = tray->localPosition().x;
        restKnown_ = true;
    }
    tray->setLocalPosition({restX_, tray->localPosition().y});
    tweens.moveLocalXFrom(restX_ + kSlideInOffset, blockTransitionTime);
}

void BlockTrayManager::startGame() {
    GameDataManager* data = GameDataManager::instance.get();
    int restored = 0;
    // While help is running the stored names are ignored and the tray is dealt afresh.
    if (!data || data->isHelpRunning != 1) {
        for (int k = 0; k < kTraySlots; ++k) {
            Node* s = slot(k);
            // The saved game numbers the slots from 1, so slot 0 reads suggested object 1.
            int index =
                data ? findTemplate(withoutClone(data->GameDoc.suggestedObject(k + 1))) : -1;
            if (s && index >= 0 && takePiece(index, *s)) ++restored;
        }
        slideTrayIn();
        // One restored piece is enough to skip the deal; slots whose name is not in the catalogue
        // then stay empty.
        if (restored > 0) return;
    }
    OnPlacingBlock();
    startRoutine(UpdateBlocksInCurrentMoveData());
}

void BlockTrayManager::OnPlacingBlock() {
    std::array<bool, kTraySlots> occupied{};
    for (int k = 0; k < kTraySlots; ++k) occupied[static_cast<size_t>(k)] = pieceIn(k) != nullptr;
    const GamePlay* play = owner_.get();
    const auto mode = play ? play->upcomingBlockFillMode : UpcomingBlockFillMode::AddNewOnAllEmpty;
    const RefillPlan plan = planRefill(mode, occupied);
    // Moves come before the fill, because the slots to fill are those left empty once the pieces
    // have shifted.
    for (const SlotMove& m : plan.moves) swapObject(slot(m.to), pieceIn(m.from));
    GameDataManager* data = GameDataManager::instance.get();
    // Slots a resumed game names keep their stored piece; the others are dealt.
    std::vector<int> picks(kTraySlots, -1);
    std::vector<int> dealt;
    for (int k : plan.fillSlots) {
        if (data && data->PlayFromLastStatus)
            picks[static_cast<size_t>(k)] =
                findTemplate(withoutClone(data->GameDoc.suggestedObject(k + 1)));
        if (picks[static_cast<size_t>(k)] < 0) dealt.push_back(k);
    }
    // The rule is asked for only when a piece must really be drawn. fairDeal() may still return
    // nullptr, for instance without a board, and then the plain weighted draw below is used.
    const FairDealRule rule = dealt.empty() ? FairDealRule::off : FairDealSwitch::rule();
    const FairDeal* fair = rule == FairDealRule::off ? nullptr : fairDeal();
    if (fair) {
        // The fair deal judges the fill as a whole, so its pieces are drawn before any is put
        // in the tray.
        std::vector<int> kept;
        for (int k = 0; k < kTraySlots; ++k)
            if (std::find(dealt.begin(), dealt.end(), k) == dealt.end())
                if (Node* p = pieceIn(k)) kept.push_back(findTemplate(p->name()));
        // The board instance is known to exist here, since fairDeal() returns nullptr without one.
        // The draws are matched to the slots in order: with dealt = {0, 2}, drawn[1] goes to slot
        // 2.
        const std::vector<int> drawn =
            fair->fill(fair->lines().filledOf(BlockManager::instance->grid()), kept,
                       static_cast<int>(dealt.size()), rule, [this] { return drawTemplate(); });
        for (size_t i = 0; i < dealt.size(); ++i) picks[static_cast<size_t>(dealt[i])] = drawn[i];
        dealtFairly_ = true;
    }
    for (int k : plan.fillSlots) {
        Node* s = slot(k);
        if (!s) continue;
        // Without the fair deal each piece is drawn just before it enters its slot, where it
        // draws its colour: the seed's order of draws.
        int& index = picks[static_cast<size_t>(k)];
        if (index < 0 && !fair) index = drawTemplate();
        Node* piece = takePiece(index, *s);
        // A piece slides by itself only when the tray does not, otherwise the two movements would
        // add up.
        if (piece && !plan.slideWholeTray)
            tween(*piece).moveLocalXFrom(kSlideInOffset, blockTransitionTime);
    }
    if (plan.slideWholeTray) slideTrayIn();
    // Both calls read the slots through pieceIn, so they come after the fill. A fill made up only
    // of stored pieces is no deal and leaves the dead-deal flag alone.
    if (!dealt.empty()) noteDeal();
    recordTray();
}

// Returns nullptr without a board, an owner or cells. The lines depend on which cells exist and
// not on which are filled, so they are built from a copy of the grid with every cell emptied, and
// the result is reused while the set of cells stays the same. The pointer leads into fair_ and is
// good only until the next rebuild.
const FairDeal* BlockTrayManager::fairDeal() {
    BlockManager* board = BlockManager::instance.get();
    const GamePlay* play = owner_.get();
    if (!board || !play || board->BlockList.empty()) return nullptr;
    BoardGrid cells = board->grid();
    BoardBits cellBits;
    for (const BlockData& b : board->BlockList) {
        cellBits.set(b.rowId, b.columnId);
        cells.set(b.rowId, b.columnId, BoardGrid::Cell::Empty);
    }
    if (!fair_ || !(cellBits == fairCells_)) {
        std::vector<WeightedShape> shapes;
        for (const PieceTemplate& t : blockList) shapes.push_back({t.cells, t.weight});
        fair_.emplace(BoardLines(cells, play->column1List, play->column2List, board->TotalRows),
                      std::move(shapes));
        fairCells_ = cellBits;
    }
    return &*fair_;
}

void BlockTrayManager::noteDeal() {
    BlockManager* board = BlockManager::instance.get();
    if (!board) return;
    const BoardGrid grid = board->grid();
    bool fits = false;
    for (int k = 0; k < kTraySlots && !fits; ++k)
        if (Node* p = pieceIn(k))
            if (auto* block = p->getComponent<Block>())
                fits = fitsAnywhere(grid, block->ObjectDetails.objectBlocksids);
    // A tray with no pieces at all also counts as dead, since nothing in it fits.
    lastDealDead_ = !fits;
}

void BlockTrayManager::showWhichFit(const BoardGrid& grid) {
    constexpr float kNowhereAlpha = 0.35f;
    for (int k = 0; k < kTraySlots; ++k) {
        Node* piece = pieceIn(k);
        auto* block = piece ? piece->getComponent<Block>() : nullptr;
        auto* look = piece ? piece->getComponent<platform::CanvasGroup>() : nullptr;
        if (!block || !look) continue;
        // Written in both directions, so a dimmed piece returns to full alpha once the grid has
        // room for it.
        look->alpha =
            fitsAnywhere(grid, block->ObjectDetails.objectBlocksids) ? 1.f : kNowhereAlpha;
    }
}

void BlockTrayManager::recordTray() {
    GameDataManager* data = GameDataManager::instance.get();
    if (!data) return;
    auto names = trayNames();
    for (int k = 0; k < kTraySlots; ++k)
        data->GameDoc.setSuggestedObject(k + 1, names[static_cast<size_t>(k)]);
}

// A missing slot or piece makes this a no-op. Running tweens are stopped first, as an unfinished
// slide-in would pull against the new one. The piece keeps the x it has after the change of parent
// and slides from there to 0, while its y is set at once.
void BlockTrayManager::swapObject(Node* parentBlock, Node* blockToTansit) {
    if (!parentBlock || !blockToTansit) return;
    platform::NodeTweens tweens = tween(*blockToTansit);
    tweens.stopAll();
    reparent(*blockToTansit, *parentBlock, true);
    blockToTansit->setLocalPosition({blockToTansit->localPosition().x, kTrayPieceY});
    tweens.moveLocalX(0.f, blockTransitionTime);
}

// Reads lastMoveData itself, so ProcessUndo must call it before clearing that text. With no
// readable snapshot the tray stays empty. Nothing is recorded here, because ProcessUndo has
// already made the snapshot the live saved game.
void BlockTrayManager::SpawnSuggetedBlocks() {
    for (int k = 0; k < kTraySlots; ++k)
        if (Node* p = pieceIn(k)) discardPiece(*p);
    GameDataManager* data = GameDataManager::instance.get();
    auto snapshot = data ? SavedGameDocument::parse(data->lastMoveData) : std::nullopt;
    if (snapshot)
        for (int k = 0; k < kTraySlots; ++k) {
            Node* s = slot(k);
            int index = findTemplate(withoutClone(snapshot->suggestedObject(k + 1)));
            if (s && index >= 0) takePiece(index, *s);
        }
    slideTrayIn();
}

void BlockTrayManager::ResetGame() {
    forgetDeals();
    FillProbabilityPool();
    GameDataManager* data = GameDataManager::instance.get();
    if (data) data->GameDoc.reset();
    if (BlockManager* board = BlockManager::instance.get()) board->ReInitializeBlocks();
    for (int k = 0; k < kTraySlots; ++k)
        if (Node* p = pieceIn(k)) discardPiece(*p);
    if (GamePlay* play = owner_.get()) play->resetForNewGame();
    // The old pieces are already gone, so the tray stands empty for half a second and the deal
    // then finds every slot free.
    invoke("OnPlacingBlock", 0.5f, [this] { OnPlacingBlock(); });
    platform::Engine::get().prefs().deleteKey("GameData");
}

// Brings only the three piece names of currentMoveData up to date, leaving its board and score as
// they were. The data is fetched after the wait because it may change during that second; an empty
// or unreadable snapshot is left untouched.
platform::Routine BlockTrayManager::UpdateBlocksInCurrentMoveData() {
    co_await platform::WaitSeconds{1.0};
    GameDataManager* data = GameDataManager::instance.get();
    if (!data || data->currentMoveData.empty()) co_return;
    // A running move took its own snapshot when it started; its tray is half refilled now.
    if (GamePlay* play = owner_.get(); play && play->moveInProgress()) co_return;
    auto copy = SavedGameDocument::parse(data->currentMoveData);
    if (!copy) co_return;
    auto names = trayNames();
    for (int k = 0; k < kTraySlots; ++k)
        copy->setSuggestedObject(k + 1, names[static_cast<size_t>(k)]);
    data->currentMoveData = copy->toText();
}

}  // namespace Norvane::Kestrune
