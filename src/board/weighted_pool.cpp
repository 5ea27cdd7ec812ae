/*
 * Turns weights into repeated indices, so that one uniform pick gives a weighted draw.
 */
#include "board/weighted_pool.h"

namespace Norvane::Kestrune {

std::vector<int> buildProbabilityPool(std::span<const int> weights) {
    std::vector<int> pool;
    // Weights 2, 0, 1 give the pool 0, 0, 2: index 1 can't be drawn.
    for (size_t i = 0; i < weights.size(); ++i)
        for (int k = 0; k < weights[i]; ++k) pool.push_back(static_cast<int>(i));
    return pool;
}

int drawFromPool(const std::vector<int>& pool, platform::Random& random) {
    if (pool.empty()) return -1;
    return pool[static_cast<size_t>(random.range(0, static_cast<int>(pool.size())))];
}

}  // namespace Norvane::Kestrune
