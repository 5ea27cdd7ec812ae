#pragma once

#include <span>
#include <utility>
#include <vector>

#include "platform/core/random.h"

namespace Norvane::Kestrune {

// The weighted draw of pieces: each catalogue index appears in the pool as often as its
// weight says, and a draw picks a uniform position in the pool (with replacement).

// Appends index i weights[i] times (a negative weight counts as 0), in catalogue order.
std::vector<int> buildProbabilityPool(std::span<const int> weights);

// A uniformly chosen entry of the pool, or -1 when the pool is empty.
int drawFromPool(const std::vector<int>& pool, platform::Random& random);

// Fisher-Yates: while n > 1, pick k in [0, n), decrement n, swap the elements at k and n.
template <class T>
void shuffleList(std::vector<T>& list, platform::Random& random) {
    int n = static_cast<int>(list.size());
    while (n > 1) {
        int k = random.range(0, n);
        --n;
        std::swap(list[k], list[n]);
    }
}

}  // namespace Norvane::Kestrune
