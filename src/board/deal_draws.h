#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace Norvane::Kestrune {

// The pieces of a deal. Draw k depends only on the seed and k, never on the board or on other
// draws of the run (sounds, colours), so two players of one deal are dealt the same pieces in
// the same order whatever they do with them.

// The weighted pool of a deal: each index as often as its weight says, shuffled by the seed.
std::vector<int> dealPool(std::span<const int> weights, uint32_t seed);

// Draw number `index` of the deal: an entry of the pool, or -1 when the pool is empty.
int dealDraw(std::span<const int> pool, uint32_t seed, uint32_t index);

// The seed of the deal's other draws at a given move (where bombs go), apart from the pieces'.
uint64_t dealSideSeed(uint32_t seed, uint32_t move);

}  // namespace Norvane::Kestrune
