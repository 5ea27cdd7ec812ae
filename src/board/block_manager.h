#pragma once

#include <array>
#include <vector>

#include "board/board_grid.h"
#include "board/cell_address.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/object.h"

namespace platform {
class Image;
}

namespace Norvane::Kestrune {

// One board cell: its serial number, address, whether it is filled, and its image.
struct BlockData {
    BlockData(int blockId_, int rowId_, int columnId_, bool isFilled_, platform::Image* block_);

    int blockId = 0;
    int rowId = 0;
    int columnId = 0;
    bool isFilled = false;
    platform::Handle<platform::Image> block;
};

// The board: builds the list of cells from the cell nodes "Block_<row>_<column>" of its node
// and rebuilds it empty for a new game on the same screen.
class BlockManager : public platform::Component {
  public:
    static platform::Handle<BlockManager> instance;

    int TotalRows = kBoardIndexSpace;
    int TotalColumns = kBoardIndexSpace;
    std::vector<BlockData> BlockList;
    platform::Color blockColor{0.77f, 0.82f, 0.87f, 1.f};

    std::string_view typeName() const override { return "BlockManager"; }
    void readFields(const platform::TemplateFields& fields) override;
    void awake() override;
    void start() override;
    void onDestroy() override;

    // Builds BlockList for a fresh board and writes every cell empty into the saved game.
    void InitializeBlocks();
    // Rebuilds BlockList with every cell empty for a new game on this board.
    void ReInitializeBlocks();
    // The theme changes no cell: empty cells keep their colour until they are next reset.
    void OnThemeChangedEvent(bool isDarkTheme);

    // The record at this address, or nullptr when the board has no such cell.
    BlockData* findBlock(int rowId, int columnId);
    const BlockData* findBlock(int rowId, int columnId) const;
    // Which addresses are cells and which are filled, for the rules.
    BoardGrid grid() const;

  private:
    // Calls onCell(row, column, image) for every existing cell node, in row-major order.
    template <class Fn>
    void scanCells(Fn onCell);
    void rebuildIndex();
    std::array<int, kBoardIndexSpace * kBoardIndexSpace> index_{};
};

}  // namespace Norvane::Kestrune
