/*
 * Builds small boards out of named child nodes and checks which of them BlockManager turns into
 * cells, how it orders and numbers them, and what a rebuild resets. The boards come from one
 * helper that returns a manager ready for inspection after a frame has run. The rebuild test also
 * needs a GameDataManager, spawned before the board, because the bombs and saved cells it checks
 * live in that manager's document.
 */
#include "play/block_manager.h"

#include <gtest/gtest.h>

#include "platform/scene/node.h"
#include "platform/ui/image.h"
#include "save/game_data_manager.h"
#include "support/engine_fixture.h"

namespace Norvane::Kestrune {
namespace {

class BoardBuild : public testing_support::EngineFixture {
  protected:
    // A board node with one child per name, each with an image.
    BlockManager& boardWith(const std::vector<std::string>& names) {
        platform::Node* board = spawn("Board");
        // Kept inactive until the cells and the manager are attached, so the manager first becomes
        // active with its full set of children.
        board->setActive(false);
        for (const std::string& n : names) {
            auto cell = std::make_unique<platform::Node>(n);
            cell->addComponent<platform::Image>()->sprite = "cell04";
            board->addChild(std::move(cell));
        }
        auto* manager = board->addComponent<BlockManager>();
        board->setActive(true);
        frames(1);
        return *manager;
    }
};

TEST_F(BoardBuild, OnlyExistingCellNodesBecomeCellsInRowOrder) {
    std::vector<std::string> all;
    for (int r = 0; r < 11; ++r)
        for (int c = 0; c < 11; ++c) all.push_back(cellNodeName(r, c));
    BlockManager& full = boardWith(all);
    EXPECT_EQ(full.BlockList.size(), 121u);

    // A hexagon-like subset, listed out of order, and a name with leading zeros.
    BlockManager& hex =
        boardWith({"Block_1_2", "Block_0_3", "Block_03_01", "Block_10_10", "Block_1_0"});
    ASSERT_EQ(hex.BlockList.size(), 4u);
    const std::pair<int, int> expected[] = {{0, 3}, {1, 0}, {1, 2}, {10, 10}};
    // Serials are row times 11 plus column, whatever cells are absent: (1, 2) gives 13 and (10,
    // 10) gives 120.
    const int serials[] = {3, 11, 13, 120};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(hex.BlockList[i].rowId, expected[i].first);
        EXPECT_EQ(hex.BlockList[i].columnId, expected[i].second);
        EXPECT_EQ(hex.BlockList[i].blockId, serials[i]) << "serials keep the gaps";
        EXPECT_TRUE(hex.BlockList[i].block->color == hex.blockColor);
    }
    EXPECT_EQ(hex.findBlock(3, 1), nullptr) << "Block_03_01 is not a cell";
    EXPECT_EQ(hex.grid().at(1, 1), BoardGrid::Cell::Missing);
    EXPECT_EQ(BlockManager::instance.get(), &full)
        << "a later board does not take the slot of a live one";
}

TEST_F(BoardBuild, RebuildEmptiesEveryCellAndDropsTheBombs) {
    platform::Node* data = spawn("GameDataManager");
    auto* manager = data->addComponent<GameDataManager>();
    BlockManager& board = boardWith({"Block_0_0", "Block_0_1", "Block_2_2"});
    // Dirties the flag, the colour and the saved bomb of one cell, so that the checks after the
    // rebuild cannot pass on untouched defaults.
    board.BlockList[1].isFilled = true;
    board.BlockList[1].block->color = {1, 1, 1, 1};
    manager->createBombElement(0, 1, 8);
    board.ReInitializeBlocks();
    ASSERT_EQ(board.BlockList.size(), 3u);
    for (const BlockData& cell : board.BlockList) {
        EXPECT_FALSE(cell.isFilled);
        EXPECT_TRUE(cell.block->color == board.blockColor);
    }
    // Cell (2, 2) gets its list position, 2, and not the 24 that row times 11 plus column would
    // give.
    EXPECT_EQ(board.BlockList[2].blockId, 2) << "a rebuild numbers the cells it finds";
    EXPECT_FALSE(manager->GameDoc.findBombElement(0, 1));
    EXPECT_TRUE(manager->GameDoc.findBlockElement(2, 2));
}

}  // namespace
}  // namespace Norvane::Kestrune
