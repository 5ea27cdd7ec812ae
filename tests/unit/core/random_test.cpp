/*
 * Checks a seeded random generator: that a seed replays its draws, that results stay within the
 * requested range, and that they spread evenly. Each test builds its own generator from a fixed
 * seed, so its draws don't depend on other tests; only the clock seed check varies between runs.
 * Every draw advances the generator's state, so the order and number of calls matter wherever two
 * generators or a list of pinned values are compared.
 */
#include "platform/core/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace platform {
namespace {

// Pearson's statistic for counts that should all be equal.
double chiSquare(const std::vector<int>& counts, int draws) {
    // The sum of counts must equal draws. With 100000 draws in 10 buckets this is 10000, and a
    // bucket holding 10100 adds 100 * 100 / 10000 = 1.
    const double expected = static_cast<double>(draws) / static_cast<double>(counts.size());
    double sum = 0.0;
    for (int c : counts) sum += (c - expected) * (c - expected) / expected;
    return sum;
}

TEST(Random, SameSeedReplaysTheSameDraws) {
    Random a(12345);
    Random b(12345);
    Random other(12346);
    EXPECT_EQ(a.seed(), 12345u);
    int differences = 0;
    for (int i = 0; i < 1000; ++i) {
        const int fromA = a.range(0, 1000);
        ASSERT_EQ(fromA, b.range(0, 1000)) << "draw " << i;
        ASSERT_EQ(a.value01(), b.value01()) << "draw " << i;
        ASSERT_EQ(a.range(-3.0f, 7.0f), b.range(-3.0f, 7.0f)) << "draw " << i;
        if (fromA != other.range(0, 1000)) ++differences;
        // Discarded, but needed to keep this generator as many calls along as the other two, so
        // that only the seed differs.
        other.value01();
        other.range(-3.0f, 7.0f);
    }
    // Unrelated draws from 1000 values agree about once in 1000, so some 999 differences are
    // expected and 900 leaves ample room.
    EXPECT_GT(differences, 900);
}

TEST(Random, SequenceIsPinnedAcrossStandardLibraries) {
    // Reference values from an independent implementation of the 64-bit Mersenne Twister and
    // of our range mapping: a replayed seed must give these on every platform.
    Random random(20240611);
    // All three lists come from one generator in turn. An added, removed or reordered draw shifts
    // every value after it.
    const int expectedSmall[] = {86, 85, 86, 6, 62, 76, 27, 31};
    for (int expected : expectedSmall) EXPECT_EQ(random.range(0, 100), expected);
    const int expectedFull[] = {-1606569969, 143948076, -2058762143};
    for (int expected : expectedFull) EXPECT_EQ(random.range(INT_MIN, INT_MAX), expected);
    // Compared exactly, without a tolerance: the mapping to float must match to the last bit.
    const float expectedUnit[] = {0.4170836806297302f, 0.7622640132904053f, 0.3360815644264221f};
    for (float expected : expectedUnit) EXPECT_EQ(random.value01(), expected);
}

TEST(Random, IntegerDrawsStayInRangeAndReachBothEnds) {
    struct Case {
        int minInclusive;
        int maxExclusive;
    };
    // The upper end is exclusive, so {0, 1} can give only 0 and {INT_MAX - 3, INT_MAX} stops at
    // INT_MAX - 1.
    const Case cases[] = {{0, 1},
                          {0, 2},
                          {-5, 5},
                          {6, 10},
                          {INT_MAX - 3, INT_MAX},
                          {INT_MIN, INT_MIN + 2},
                          {INT_MIN, INT_MAX}};
    Random random(7);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.minInclusive) + ".." + std::to_string(c.maxExclusive));
        int lowest = INT_MAX;
        int highest = INT_MIN;
        for (int i = 0; i < 20000; ++i) {
            const int v = random.range(c.minInclusive, c.maxExclusive);
            ASSERT_GE(v, c.minInclusive);
            ASSERT_LT(v, c.maxExclusive);
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
        }
        // Only spans of up to 10 values are sure enough to show both ends in 20000 draws. The
        // subtraction is done in 64 bits because INT_MAX - INT_MIN overflows int.
        if (static_cast<int64_t>(c.maxExclusive) - c.minInclusive <= 10) {
            EXPECT_EQ(lowest, c.minInclusive);
            EXPECT_EQ(highest, c.maxExclusive - 1);
        }
    }
}

TEST(Random, FloatDrawsStayInRange) {
    Random random(99);
    for (int i = 0; i < 20000; ++i) {
        const float unit = random.value01();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LT(unit, 1.0f);
        const float v = random.range(1.5f, 2.5f);
        ASSERT_GE(v, 1.5f);
        ASSERT_LE(v, 2.5f);
        // The width of this range is twice FLT_MAX, which is infinity in float, so scaling by a
        // width computed in float would fail here.
        const float huge = random.range(-FLT_MAX, FLT_MAX);
        ASSERT_TRUE(std::isfinite(huge));
    }
}

TEST(Random, EmptyOrInvalidRangeGivesTheMinimum) {
    Random random(1);
    EXPECT_EQ(random.range(5, 5), 5);
    EXPECT_EQ(random.range(7, 3), 7);
    EXPECT_EQ(random.range(INT_MAX, INT_MIN), INT_MAX);
    EXPECT_EQ(random.range(2.0f, 2.0f), 2.0f);
    EXPECT_EQ(random.range(3.0f, 1.0f), 3.0f);
    // Every ordered comparison with NaN is false, so a plain max <= min test would not catch this
    // range.
    EXPECT_EQ(random.range(1.0f, std::numeric_limits<float>::quiet_NaN()), 1.0f);
    EXPECT_EQ(random.range(0.0f, std::numeric_limits<float>::infinity()), 0.0f);
}

TEST(Random, DrawsAreUniform) {
    // Fixed seeds keep this deterministic. The bounds are the 0.1% and 99.9% points of the
    // chi-square distribution: too uneven is bias, too even is not random at all.
    struct Case {
        const char* what;
        int buckets;
        // The bounds belong to the bucket count, with one degree of freedom fewer than buckets: 9
        // for 10 buckets, 2 for 3. A changed count needs new bounds.
        double lowBound;
        double highBound;
        int (*bucketOf)(Random&);
    };
    // The last case shifts -2..3 to 0..5, so a draw of 0.5 lands in bucket 2. Its cap at 4 keeps a
    // draw of exactly 3.0 from giving bucket 5.
    const Case cases[] = {
        {"range(0, 10)", 10, 1.15, 27.88, [](Random& r) { return r.range(0, 10); }},
        // A span of 3 * 2^30: reducing 32 random bits modulo the span would give the first
        // third twice the share of the others.
        {"range over 3 * 2^30", 3, 0.002, 13.82,
         [](Random& r) {
             constexpr int64_t kSpan = 3 * (int64_t{1} << 30);
             // INT_MIN + 3 * 2^30 is 2^30, which fits an int although the span itself does not.
             constexpr int kMax = static_cast<int>(int64_t{INT_MIN} + kSpan);
             const int64_t offset = int64_t{r.range(INT_MIN, kMax)} - int64_t{INT_MIN};
             // Offsets run from 0 to 3 * 2^30 - 1, so the shift by 30 gives the third they fall
             // in: 0, 1 or 2.
             return static_cast<int>(offset >> 30);
         }},
        {"value01", 10, 1.15, 27.88,
         [](Random& r) { return static_cast<int>(r.value01() * 10.0f); }},
        {"range(-2.0, 3.0)", 5, 0.09, 18.47,
         [](Random& r) { return std::min(4, static_cast<int>(r.range(-2.0f, 3.0f) + 2.0f)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new generator for each case keeps its result independent of the cases before it.
        Random random(2024);
        constexpr int kDraws = 100000;
        std::vector<int> counts(static_cast<size_t>(c.buckets), 0);
        for (int i = 0; i < kDraws; ++i) {
            const int bucket = c.bucketOf(random);
            // These must stop the test before the bucket is used as an index.
            ASSERT_GE(bucket, 0);
            ASSERT_LT(bucket, c.buckets);
            ++counts[static_cast<size_t>(bucket)];
        }
        const double chi = chiSquare(counts, kDraws);
        EXPECT_GT(chi, c.lowBound);
        EXPECT_LT(chi, c.highBound);
    }
}

TEST(Random, ClockSeedsDiffer) {
    // The two calls follow each other at once, so the seeds must differ even if the clock has not
    // moved between them.
    EXPECT_NE(Random::seedFromClock(), Random::seedFromClock());
}

}  // namespace
}  // namespace platform
