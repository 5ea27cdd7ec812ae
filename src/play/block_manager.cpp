/*
 * Keeps the list of board cells that carry an image and finds them by row and column. At start the
 * cells come either from the stored game or from a scan of the child nodes; a later reset scans
 * again and empties them. Lookups go through an index of positions in the list, so both scans here
 * end by rebuilding it, and other changes to the list's order or length need the same.
 */
#include "play/block_manager.h"

#include "platform/core/log.h"
#include "platform/scene/node.h"
#include "platform/templates/template_fields.h"
#include "platform/ui/image.h"
#include "play/game_play.h"
#include "play/line_list_fields.h"
#include "save/game_data_manager.h"

namespace Norvane::Kestrune {

platform::Handle<BlockManager> BlockManager::instance;

BlockData::BlockData(int blockId_, int rowId_, int columnId_, bool isFilled_,
                     platform::Image* block_)
    : blockId(blockId_), rowId(rowId_), columnId(columnId_), isFilled(isFilled_), block(block_) {}

void BlockManager::readFields(const platform::TemplateFields& f) {
    blockColor = f.getColor("blockColor", blockColor);
    // An absent key leaves the current list alone; without the check, readLineList's result would
    // replace it.
    if (f.raw("column1List")) column1List = readLineList(f, "column1List");
    if (f.raw("column2List")) column2List = readLineList(f, "column2List");
    catalogue = f.getString("catalogue", catalogue);
}

void BlockManager::awake() {
    index_.fill(-1);
    // The first manager to wake holds the instance; a later one leaves it, and onDestroy clears it
    // only for its holder.
    if (!instance) instance = platform::Handle<BlockManager>(this);
}

void BlockManager::onDestroy() {
    if (instance.get() == this) instance.reset();
}

void BlockManager::start() {
    // The scan covers the whole index space, and positions without a cell node are skipped, so a
    // smaller board or one with gaps works too.
    TotalRows = kBoardIndexSpace;
    TotalColumns = kBoardIndexSpace;
    InitializeBlocks();
}

void BlockManager::scanCells(const std::function<void(int, int, platform::Image&)>& onCell) {
    for (int r = 0; r < TotalRows; ++r)
        for (int c = 0; c < TotalColumns; ++c) {
            platform::Node* cell = node().find(cellNodeName(r, c));
            if (!cell) continue;
            auto* image = cell->getComponent<platform::Image>();
            if (!image) {
                platform::logError("BlockManager: cell " + cell->name() +
                                   " has no image; not a cell");
                continue;
            }
            onCell(r, c, *image);
        }
}

void BlockManager::attach(GamePlay& owner, BoardLook look) {
    owner_ = platform::Handle<GamePlay>(&owner);
    look_ = std::move(look);
}

// Reads look_ unchecked: call it only once attach has set a look.
void BlockManager::writeEmptyCell(int row, int column, const platform::Color& color) {
    if (GameDataManager* data = GameDataManager::instance.get())
        data->createBlockElement(row, column, color, look_->emptySprite, look_->cellSprites);
}

void BlockManager::InitializeBlocks() {
    GameDataManager* data = GameDataManager::instance.get();
    if (data && data->PlayFromLastStatus) {
        resumeStoredGame();
        return;
    }
    BlockList.clear();
    scanCells([&](int r, int c, platform::Image& image) {
        image.color = blockColor;
        // The id follows the position, gaps included: if row 0 has no cells, the cell at row 1,
        // column 0 gets TotalColumns. ReInitializeBlocks numbers only the cells found, so there
        // the same cell gets 0.
        BlockList.emplace_back(r * TotalColumns + c, r, c, false, &image);
        if (look_) writeEmptyCell(r, c, look_->emptyColor);
    });
    rebuildIndex();
    if (data) {
        // Taken after the scan, so the snapshot follows the writes of the empty cells.
        data->currentMoveData = data->GameDoc.toText();
        data->PlayFromLastStatus = false;
    }
}

void BlockManager::ReInitializeBlocks() {
    BlockList.clear();
    GameDataManager* data = GameDataManager::instance.get();
    int serial = 0;
    scanCells([&](int r, int c, platform::Image& image) {
        BlockList.emplace_back(serial++, r, c, false, &image);
        if (look_) image.sprite = look_->emptySprite;
        image.color = blockColor;
        // A rebuild writes the board's own empty colour; a board without a look keeps sprites.
        if (data)
            data->createBlockElement(r, c, blockColor, look_ ? look_->emptySprite : image.sprite,
                                     look_ ? look_->cellSprites : std::vector<std::string>{});
    });
    rebuildIndex();
    if (data) data->GameDoc.removeAllBombNodes();
}

void BlockManager::OnThemeChangedEvent(bool) {}

void BlockManager::rebuildIndex() {
    index_.fill(-1);
    for (size_t i = 0; i < BlockList.size(); ++i) {
        const BlockData& b = BlockList[i];
        // The first entry for a position wins: if entries 0 and 5 share a row and column, the slot
        // keeps 0.
        if (BoardGrid::inside(b.rowId, b.columnId) &&
            index_[b.rowId * kBoardIndexSpace + b.columnId] < 0)
            index_[b.rowId * kBoardIndexSpace + b.columnId] = static_cast<int>(i);
    }
}

const BlockData* BlockManager::findBlock(int rowId, int columnId) const {
    if (!BoardGrid::inside(rowId, columnId)) return nullptr;
    int i = index_[rowId * kBoardIndexSpace + columnId];
    // The size check covers an index older than the list, as between clear() and rebuildIndex().
    // The pointer returned points into BlockList and is lost when the list is cleared.
    return i < 0 || i >= static_cast<int>(BlockList.size()) ? nullptr
                                                            : &BlockList[static_cast<size_t>(i)];
}

BlockData* BlockManager::findBlock(int rowId, int columnId) {
    return const_cast<BlockData*>(
        static_cast<const BlockManager*>(this)->findBlock(rowId, columnId));
}

BoardGrid BlockManager::grid() const {
    BoardGrid g;
    // Positions without an entry stay as a new BoardGrid has them.
    for (const BlockData& b : BlockList)
        g.set(b.rowId, b.columnId, b.isFilled ? BoardGrid::Cell::Filled : BoardGrid::Cell::Empty);
    return g;
}

}  // namespace Norvane::Kestrune
