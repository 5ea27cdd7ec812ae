#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/board_grid.h"
#include "board/cell_address.h"
#include "board/row_column_data.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "save/stored_cell.h"

namespace platform {
class Image;
}

namespace Norvane::Kestrune {

class GamePlay;
class SavedGameDocument;

// What the play screen hands its board when it starts: how an empty cell looks and is written
// into the saved game, and the cell sprites the saved game numbers.
struct BoardLook {
    // The empty-cell sprite (the play screen's `blockImage`).
    std::string emptySprite;
    // The colour empty cells are written into the saved game with (the play screen's
    // `blockColor`, which follows the theme).
    platform::Color emptyColor;
    // The empty-cell colour of each theme.
    std::vector<platform::Color> themeColors;
    // The piece cell sprites, numbered as the saved game numbers them (`blockSprite`).
    std::vector<std::string> cellSprites;
};

// One board cell: its serial number, address, whether it is filled, and its image.
struct BlockData {
    BlockData(int blockId_, int rowId_, int columnId_, bool isFilled_, platform::Image* block_);

    int blockId = 0;
    int rowId = 0;
    int columnId = 0;
    bool isFilled = false;
    platform::Handle<platform::Image> block;
};

// The board: builds the list of cells from the cell nodes "Block_<row>_<column>" of its node,
// or from the saved game when one is resumed, rebuilds it empty for a new game on the same
// screen, and takes the last move back on undo. The play screen that owns it hands it its look
// and itself before the board starts; a board alone keeps its cells and writes no sprites.
// Methods in block_manager.cpp (the cells) and block_manager_restore.cpp (resume and undo).
class BlockManager : public platform::Component {
  public:
    static platform::Handle<BlockManager> instance;

    int TotalRows = kBoardIndexSpace;
    int TotalColumns = kBoardIndexSpace;
    std::vector<BlockData> BlockList;
    platform::Color blockColor{0.77f, 0.82f, 0.87f, 1.f};
    // What a board of another shape brings with it (the hexagonal board): its slanted line
    // families and its own piece catalogue. Without them the play screen's own are used.
    std::optional<std::vector<RowColumnData>> column1List;
    std::optional<std::vector<RowColumnData>> column2List;
    std::string catalogue;

    static constexpr std::string_view kTypeName = "BlockManager";
    std::string_view typeName() const override { return kTypeName; }
    void readFields(const platform::TemplateFields& fields) override;
    void awake() override;
    void start() override;
    void onDestroy() override;

    // Handed down by the play screen before the board starts, and again when its look changes.
    void attach(GamePlay& owner, BoardLook look);
    void setLook(BoardLook look) { look_ = std::move(look); }

    // Builds BlockList: for a fresh board every cell is written empty into the saved game; when a
    // stored game is being resumed, every cell, bomb, the score and the timer come from it.
    void InitializeBlocks();
    // Rebuilds BlockList with every cell empty for a new game on this board.
    void ReInitializeBlocks();
    // Takes the last move back: to the undo snapshot (board, score, tray), or, without one, to
    // an empty board with score 0. Hides the undo button; refused while a move is running.
    void ProcessUndo();
    // The theme changes no cell: empty cells keep their colour until they are next reset.
    void OnThemeChangedEvent(bool isDarkTheme);

    // The record at this address, or nullptr when the board has no such cell.
    BlockData* findBlock(int rowId, int columnId);
    const BlockData* findBlock(int rowId, int columnId) const;
    // Which addresses are cells and which are filled, for the rules.
    BoardGrid grid() const;

    // What a reader of stored cells needs from the play screen: every colour an empty cell may
    // have been written with (the board's own and the look's) and the sprite count.
    StoredCellRules storedCellRules() const;

  private:
    // Calls onCell(row, column, image) for every existing cell node, in row-major order.
    void scanCells(const std::function<void(int, int, platform::Image&)>& onCell);
    void rebuildIndex();
    // Rebuilds BlockList from a document by the stored-cell rule, bombs included. With
    // resetSprite every cell first shows the empty-cell sprite (undo).
    void restoreCells(const SavedGameDocument& doc, bool resetSprite);
    // The resume path of InitializeBlocks.
    void resumeStoredGame();
    // The undo without a snapshot: every cell empty, on screen and in the saved game.
    void emptyBoard();
    // Writes one cell into the live saved game as the look says an empty cell is written.
    void writeEmptyCell(int row, int column, const platform::Color& color);

    std::array<int, kBoardIndexSpace * kBoardIndexSpace> index_{};
    std::optional<BoardLook> look_;
    platform::Handle<GamePlay> owner_;
};

}  // namespace Norvane::Kestrune
