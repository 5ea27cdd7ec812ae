#include "board/deal_draws.h"

#include "board/weighted_pool.h"
#include "platform/core/random.h"

namespace Norvane::Kestrune {

namespace {

uint64_t mix64(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

}  // namespace

std::vector<int> dealPool(std::span<const int> weights, uint32_t seed) {
    std::vector<int> pool = buildProbabilityPool(weights);
    platform::Random random(mix64(seed));
    shuffleList(pool, random);
    return pool;
}

uint64_t dealSideSeed(uint32_t seed, uint32_t move) {
    return mix64(mix64(seed) ^ (0xB0B0ull << 32 | move));
}

int dealDraw(std::span<const int> pool, uint32_t seed, uint32_t index) {
    if (pool.empty()) return -1;
    // A generator of its own per draw: the k-th draw needs no record of the draws before it.
    platform::Random random(mix64((static_cast<uint64_t>(seed) << 32) | index));
    return pool[static_cast<size_t>(random.range(0, static_cast<int>(pool.size())))];
}

}  // namespace Norvane::Kestrune
