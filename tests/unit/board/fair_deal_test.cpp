#include "board/fair_deal.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "board/piece_catalogue.h"
#include "board/weighted_pool.h"
#include "board_test_boards.h"

namespace Norvane::Kestrune {
namespace {

// The game's own catalogue, so the figures are the ones players meet.
std::vector<PieceTemplate> gameCatalogue() {
    const char* fromEnv = std::getenv("KESTRUNE_TEST_DATA");
    const std::filesystem::path dir = fromEnv ? fromEnv : KESTRUNE_DATA_DIR;
    std::ifstream in(dir / "Board" / "Pieces.json");
    return readPieceCatalogue(nlohmann::json::parse(in), "Pieces.json");
}

struct Dealer {
    std::vector<PieceTemplate> catalogue = gameCatalogue();
    std::vector<int> pool;
    test_boards::Layout layout = test_boards::square10();
    FairDeal fair{BoardLines(layout.grid, layout.column1List, {}, 11), shapes()};

    Dealer() {
        std::vector<int> weights;
        for (const PieceTemplate& t : catalogue) weights.push_back(t.weight);
        pool = buildProbabilityPool(weights);
    }
    std::vector<WeightedShape> shapes() const {
        std::vector<WeightedShape> s;
        for (const PieceTemplate& t : catalogue) s.push_back({t.cells, t.weight});
        return s;
    }
    int index(const std::string& name) const {
        for (size_t i = 0; i < catalogue.size(); ++i)
            if (catalogue[i].name == name) return static_cast<int>(i);
        return -1;
    }
};

// A full board but for one lone hole in every row and every column, no two side by side:
// only the one-cell piece fits, and no line is complete yet.
BoardBits onlyTheDotFits(const BoardLines& lines) {
    BoardBits filled = lines.cells();
    for (int r = 0; r < 10; ++r) filled.clear(r, 3 * r % 10);
    return filled;
}

// A board without lines, full but for `holes` lone cells: what is placed stays.
FairDeal linelessDeal(const Dealer& d) {
    return FairDeal(BoardLines(d.layout.grid, {}, {}, 0), d.shapes());
}
BoardBits loneHoles(const BoardLines& lines, int holes) {
    BoardBits filled = lines.cells();
    const CellAddress spots[] = {{0, 0}, {2, 4}, {4, 8}, {6, 2}, {8, 6}};
    for (int i = 0; i < holes; ++i) filled.clear(spots[i].row, spots[i].column);
    return filled;
}

TEST(FairDeal, OffDrawsExactlyThePlainDraws) {
    Dealer d;
    const BoardBits filled = onlyTheDotFits(d.fair.lines());
    for (uint64_t seed = 1; seed <= 50; ++seed) {
        platform::Random plain(seed), fair(seed);
        std::vector<int> expected;
        for (int k = 0; k < 3; ++k) expected.push_back(drawFromPool(d.pool, plain));
        const auto got = d.fair.fill(filled, {}, 3, FairDealRule::off,
                                     [&] { return drawFromPool(d.pool, fair); });
        EXPECT_EQ(got, expected) << "seed " << seed;
        // And the stream goes on where the plain one does.
        EXPECT_EQ(drawFromPool(d.pool, fair), drawFromPool(d.pool, plain)) << "seed " << seed;
    }
}

TEST(FairDeal, EveryFairFillHasAPlacementWhereOnlyOnePieceFits) {
    Dealer d;
    const int dot = d.index("Dot");
    ASSERT_GE(dot, 0);
    const BoardBits filled = onlyTheDotFits(d.fair.lines());
    int deadWithoutFairness = 0;
    for (uint64_t seed = 1; seed <= 100; ++seed) {
        platform::Random plain(seed), random(seed), again(seed);
        std::vector<int> plainFill;
        for (int k = 0; k < 3; ++k) plainFill.push_back(drawFromPool(d.pool, plain));
        if (!d.fair.anyFits(filled, plainFill)) ++deadWithoutFairness;
        const auto fill = d.fair.fill(filled, {}, 3, FairDealRule::onePieceFits,
                                      [&] { return drawFromPool(d.pool, random); });
        ASSERT_EQ(fill.size(), 3u);
        EXPECT_NE(std::find(fill.begin(), fill.end(), dot), fill.end()) << "seed " << seed;
        // A live first draw is kept as it is: the fair deal only touches dead fills.
        if (d.fair.anyFits(filled, plainFill)) {
            EXPECT_EQ(fill, plainFill) << "seed " << seed;
        }
        // The same seed deals the same fair fill.
        EXPECT_EQ(d.fair.fill(filled, {}, 3, FairDealRule::onePieceFits,
                              [&] { return drawFromPool(d.pool, again); }),
                  fill);
    }
    EXPECT_GT(deadWithoutFairness, 80) << "the board is meant to kill most plain fills";
}

TEST(FairDeal, TheStrongerRuleDealsATrayThatCanAllBePlaced) {
    Dealer d;
    const FairDeal fair = linelessDeal(d);
    struct Case {
        const char* why;
        int holes;
        std::vector<std::string> kept;
    };
    const Case cases[] = {
        {"three lone holes for a fresh tray", 3, {}},
        {"two pieces kept, one new", 5, {"Dot", "Dot"}},
    };
    for (const Case& c : cases) {
        const BoardBits filled = loneHoles(fair.lines(), c.holes);
        std::vector<int> kept;
        for (const std::string& name : c.kept) kept.push_back(d.index(name));
        const int count = 3 - static_cast<int>(kept.size());
        for (uint64_t seed = 1; seed <= 30; ++seed) {
            platform::Random random(seed);
            const auto fill = fair.fill(filled, kept, count, FairDealRule::allPiecesPlace,
                                        [&] { return drawFromPool(d.pool, random); });
            std::vector<int> tray = kept;
            tray.insert(tray.end(), fill.begin(), fill.end());
            EXPECT_TRUE(fair.allPlace(filled, tray)) << c.why << ", seed " << seed;
        }
    }
    // Two holes cannot take three pieces: the fill falls back to one that fits.
    const BoardBits twoHoles = loneHoles(fair.lines(), 2);
    platform::Random random(3);
    const auto fill = fair.fill(twoHoles, {}, 3, FairDealRule::allPiecesPlace,
                                [&] { return drawFromPool(d.pool, random); });
    EXPECT_TRUE(fair.anyFits(twoHoles, fill));
    EXPECT_FALSE(fair.allPlace(twoHoles, fill));
}

}  // namespace
}  // namespace Norvane::Kestrune
