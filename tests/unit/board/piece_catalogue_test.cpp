/*
 * Checks how piece entries in JSON become templates, first with small entries built in the tests
 * and then with the shipped data file. The reader drops an entry it cannot use and keeps its
 * neighbours, turns cell positions into offsets from the anchor, and builds a node tree for each
 * piece. The shipped-data tests then read those offsets and trees back to check the pieces' size
 * on screen and the order the tutorial counts on.
 */
#include "board/piece_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "board/piece_scales.h"
#include "platform/core/log.h"
#include "support/game_fixture.h"

namespace Norvane::Kestrune {
namespace {

using nlohmann::json;

// Parsing throws when the file is missing or malformed, so the calling test fails there instead of
// running on an empty catalogue.
json shippedCatalogue() {
    std::ifstream in(testing_support::dataDir() / "Board" / "Pieces.json");
    return json::parse(in);
}

struct Extent {
    int rows = 0, columns = 0, cells = 0;
};
// Offsets can be negative, so the size is the largest minus the smallest plus one. Rows -1 to 0
// give 0 - (-1) + 1 = 2. The list must not be empty, or the starting bounds of 99 and -99 would be
// used as they are.
Extent extentOf(const PieceTemplate& t) {
    int r0 = 99, r1 = -99, c0 = 99, c1 = -99;
    for (auto d : t.cells) {
        r0 = std::min(r0, d.rowID);
        r1 = std::max(r1, d.rowID);
        c0 = std::min(c0, d.columnId);
        c1 = std::max(c1, d.columnId);
    }
    return {r1 - r0 + 1, c1 - c0 + 1, static_cast<int>(t.cells.size())};
}

TEST(PieceCatalogue, UnusableEntriesAreSkippedAndTheRestKept) {
    platform::setLogEchoToStderr(false);
    const json good = {
        {"name", "Good"}, {"weight", 2}, {"cells", {{0, 0}, {0, 1}}}, {"anchor", {0, 1}}};
    const json bad[] = {
        {{"weight", 1}, {"cells", {{0, 0}}}, {"anchor", {0, 0}}},              // no name
        {{"name", "Good"}, {"cells", {{0, 0}}}, {"anchor", {0, 0}}},           // name taken
        {{"name", "A/B"}, {"cells", {{0, 0}}}, {"anchor", {0, 0}}},            // not a node name
        {{"name", "NoCells"}, {"cells", json::array()}, {"anchor", {0, 0}}},   // no cells
        {{"name", "Twice"}, {"cells", {{0, 0}, {0, 0}}}, {"anchor", {0, 0}}},  // a cell twice
        {{"name", "Off"}, {"cells", {{0, 0}, {0, 11}}}, {"anchor", {0, 0}}},   // beyond the grid
        {{"name", "Outside"},
         {"cells", {{0, 0}, {0, 1}}},
         {"anchor", {1, 1}}},                         // anchor not a cell
        {{"name", "NoAnchor"}, {"cells", {{0, 0}}}},  // no anchor
    };
    for (const json& entry : bad) {
        // The good entry comes first, so the bad entry named "Good" is the one that finds its name
        // taken.
        const auto catalogue = readPieceCatalogue({{"pieces", {good, entry}}}, "test");
        ASSERT_EQ(catalogue.size(), 1u) << entry.dump();
        EXPECT_EQ(catalogue[0].name, "Good");
    }
    const auto withBadWeight = readPieceCatalogue(
        {{"pieces", {{{"name", "W"}, {"weight", -3}, {"cells", {{0, 0}}}, {"anchor", {0, 0}}}}}},
        "t");
    ASSERT_EQ(withBadWeight.size(), 1u);
    EXPECT_EQ(withBadWeight[0].weight, 0) << "a negative weight is never drawn";
    EXPECT_TRUE(readPieceCatalogue(json::array(), "t").empty());
    platform::setLogEchoToStderr(true);
}

TEST(PieceCatalogue, CellsAreOffsetsFromTheAnchor) {
    const auto catalogue = readPieceCatalogue(
        {{"pieces", {{{"name", "L"}, {"cells", {{0, 0}, {1, 0}, {1, 1}}}, {"anchor", {1, 0}}}}}},
        "t");
    ASSERT_EQ(catalogue.size(), 1u);
    // With the anchor at {1, 0}, the cell {0, 0} becomes {-1, 0}, the anchor itself {0, 0}, and
    // {1, 1} becomes {0, 1}.
    EXPECT_EQ(catalogue[0].cells, (std::vector<BlockShapeDetails>{{-1, 0}, {0, 0}, {0, 1}}));
    EXPECT_EQ(catalogue[0].tree["name"], "L");
    EXPECT_EQ(catalogue[0].tree["children"][0]["name"], "blocksContainer");
}

TEST(PieceCatalogue, ShippedPiecesSitInTheirSlotAndShowAboveTheFinger) {
    const json data = shippedCatalogue();
    const auto catalogue = readPieceCatalogue(data, "Board/Pieces");
    ASSERT_EQ(catalogue.size(), data["pieces"].size()) << "every shipped entry is usable";
    const float lift = data["layout"]["liftAboveFinger"].get<float>();
    for (const PieceTemplate& t : catalogue) {
        // The tests count on the cell container being the first child of the piece's root node.
        const json& container = t.tree["children"][0];
        const float containerY = container["rect"]["pos"][1].get<float>();
        const float trayScale = container["rect"]["scale"][0].get<float>();
        float trayLow = 1e9f, trayHigh = -1e9f, heldLow = 1e9f;
        for (const json& cell : container["children"]) {
            if (!cell.contains("components")) continue;  // the reference point
            const float y = cell["rect"]["pos"][1].get<float>();
            const float half = cell["rect"]["size"][1].get<float>() * 0.5f;
            // In the tray a cell's height passes through two scales, the container's own and then
            // the piece's, before the tray offset is added.
            const float trayY = kTrayPieceY + kTrayPieceScale * (containerY + trayScale * y);
            const float trayHalf = kTrayPieceScale * trayScale * half;
            trayLow = std::min(trayLow, trayY - trayHalf);
            trayHigh = std::max(trayHigh, trayY + trayHalf);
            // A held piece is measured with its container at full size, so the container's tray
            // scale is left out here.
            heldLow = std::min(heldLow, kHeldPieceScale * (containerY + y - half));
        }
        // Zero is the middle of the slot, so the lowest and highest edges must average out to it,
        // give or take 4 units.
        EXPECT_NEAR((trayLow + trayHigh) * 0.5f, 0.f, 4.f) << t.name << " is centred in its slot";
        EXPECT_LT(trayHigh - trayLow, 200.f) << t.name << " fits its slot";
        EXPECT_GT(heldLow, lift - 8.f) << t.name << " shows above the finger";
    }
}

TEST(PieceCatalogue, FirstFiveEntriesServeTheTutorial) {
    const auto catalogue = readPieceCatalogue(shippedCatalogue(), "Board/Pieces");
    ASSERT_GE(catalogue.size(), 5u);
    // Entry 2 has to lie in one row and also in one column, so it is a single cell. Entries 0 and
    // 1 must then make up nine cells between them, and so must entries 3 and 4. Reordering the
    // data file breaks this.
    Extent e[5];
    for (int i = 0; i < 5; ++i) e[i] = extentOf(catalogue[static_cast<size_t>(i)]);
    // Row 2 of the ten-column board is filled by entries 0, 1 and 2, column 2 by 2, 3 and 4;
    // entry 2 refills the tray in both steps.
    for (int i : {0, 1, 2}) EXPECT_EQ(e[i].rows, 1) << "entry " << i << " lies in one row";
    for (int i : {2, 3, 4}) EXPECT_EQ(e[i].columns, 1) << "entry " << i << " lies in one column";
    EXPECT_EQ(e[0].cells + e[1].cells + e[2].cells, 10);
    EXPECT_EQ(e[2].cells + e[3].cells + e[4].cells, 10);
}

}  // namespace
}  // namespace Norvane::Kestrune
