/*
 * Checks weighted drawing: each index is put into a pool as many times as its weight, and a
 * uniform draw from the pool then follows the weights. Fixed seeds make the runs repeatable.
 */
#include "board/weighted_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace Norvane::Kestrune {
namespace {

TEST(WeightedPool, EntriesFollowTheWeights) {
    const int weights[] = {3, 1, 0, -2};
    const std::vector<int> pool = buildProbabilityPool(weights);
    // Weight 3 gives three copies of index 0; zero and negative weights add none.
    EXPECT_EQ(pool, (std::vector<int>{0, 0, 0, 1}));
    platform::Random random(1);
    EXPECT_EQ(drawFromPool({}, random), -1);
}

TEST(WeightedPool, DrawsMatchTheWeightsWithAFixedSeed) {
    const int weights[] = {3, 1, 0};
    std::vector<int> pool = buildProbabilityPool(weights);
    platform::Random random(20240601);
    shuffleList(pool, random);
    std::array<int, 3> drawn{};
    constexpr int kDraws = 40000;
    // Drawing does not use up the pool: four entries serve all 40000 draws.
    for (int i = 0; i < kDraws; ++i) ++drawn[static_cast<size_t>(drawFromPool(pool, random))];
    EXPECT_EQ(drawn[2], 0) << "weight 0 is never drawn";
    // Expected 30000 and 10000; a binomial spread of about 87 puts 500 far out of reach of chance.
    EXPECT_NEAR(drawn[0], 30000, 500);
    EXPECT_NEAR(drawn[1], 10000, 500);
}

TEST(WeightedPool, ShuffleKeepsEveryEntryAndMovesThem) {
    std::vector<int> list(50);
    for (int i = 0; i < 50; ++i) list[static_cast<size_t>(i)] = i;
    const std::vector<int> original = list;
    platform::Random random(99);
    shuffleList(list, random);
    EXPECT_NE(list, original);
    // Sorting back to the original list shows that no entry was lost or doubled.
    std::sort(list.begin(), list.end());
    EXPECT_EQ(list, original);
}

}  // namespace
}  // namespace Norvane::Kestrune
