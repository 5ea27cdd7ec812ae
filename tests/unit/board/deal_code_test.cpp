/*
 * Checks that deals and replays survive being turned into text and back, and that damaged text is
 * refused with a reason. A seed and a mode become an eight-character code, a date yields a fixed
 * deal, and draws follow from a pool, a seed and an index with no running state. Replay steps go
 * through a similar round trip.
 */
#include "board/deal_code.h"

#include <gtest/gtest.h>

#include "board/deal_draws.h"
#include "board/replay_log.h"

namespace {

using namespace Norvane::Kestrune;

TEST(DealCode, RoundTripsEveryModeAndTheEndsOfTheSeedRange) {
    for (uint32_t seed : {0u, 1u, 123456789u, 0xFFFFFFFFu})
        for (GameMode mode :
             {GameMode::classic, GameMode::plus, GameMode::bomb, GameMode::hexa, GameMode::timer}) {
            const std::string code = dealCode({seed, mode});
            ASSERT_EQ(code.size(), 8u);
            for (char c : code) EXPECT_NE(kDealAlphabet.find(c), std::string_view::npos);
            std::string why;
            EXPECT_EQ(parseDealCode(code, why), (Deal{seed, mode})) << code << ": " << why;
        }
}

TEST(DealCode, ForgivesCaseAndSeparatorsButNoTypingError) {
    const std::string code = dealCode({987654u, GameMode::hexa});
    std::string lower = code;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string why;
    EXPECT_TRUE(parseDealCode(" " + lower.substr(0, 4) + "-" + lower.substr(4) + "\n", why));
    // Every single wrong character and every swap of two different neighbours is caught.
    for (size_t i = 0; i < code.size(); ++i) {
        for (char c : kDealAlphabet) {
            if (c == code[i]) continue;
            std::string typo = code;
            typo[i] = c;
            EXPECT_FALSE(parseDealCode(typo, why)) << typo;
        }
        // Swapping equal neighbours gives back the same valid code, so such pairs are skipped.
        if (i + 1 < code.size() && code[i] != code[i + 1]) {
            std::string swapped = code;
            std::swap(swapped[i], swapped[i + 1]);
            EXPECT_FALSE(parseDealCode(swapped, why)) << swapped;
        }
    }
    for (const char* bad : {"", "ABC", "ABCDEFGHJ", "ABCD0FGH", "ABCDIFGH", "ABCD!FGH"}) {
        // Cleared so that a message left by the previous string cannot pass for this one's.
        why.clear();
        EXPECT_FALSE(parseDealCode(bad, why)) << bad;
        EXPECT_FALSE(why.empty());
    }
}

// The daily deal is plain arithmetic on the date: these codes hold on every machine.
TEST(DealCode, TheDailyDealOfADateIsFixed) {
    EXPECT_EQ(dealCode(dailyDeal(2027, 1, 3)), "RBDNFU3Z");
    EXPECT_EQ(dailyDeal(2027, 1, 3), dailyDeal(2027, 1, 3));
    EXPECT_NE(dailyDeal(2027, 1, 3), dailyDeal(2027, 1, 4));
    EXPECT_NE(dailyDeal(2027, 1, 3), dailyDeal(2028, 1, 3));
    EXPECT_EQ(dailyDeal(2027, 1, 3).mode, GameMode::classic);
}

TEST(DealDraws, DependOnlyOnSeedAndIndex) {
    const std::vector<int> weights = {1, 2, 3, 4};
    const std::vector<int> pool = dealPool(weights, 77);
    EXPECT_EQ(pool, dealPool(weights, 77));
    std::vector<int> forwards, again;
    for (uint32_t k = 0; k < 50; ++k) forwards.push_back(dealDraw(pool, 77, k));
    // Testing k before the decrement lets the unsigned counter run from 49 down to 0 and then
    // stop, and inserting at the front restores index order. A draw that depended on earlier draws
    // would show up as a difference here.
    for (uint32_t k = 50; k-- > 0;) again.insert(again.begin(), dealDraw(pool, 77, k));
    EXPECT_EQ(forwards, again);
    int seen[4] = {};
    for (int d : forwards) ++seen[d];
    for (int n : seen) EXPECT_GT(n, 0);
    EXPECT_EQ(dealDraw({}, 77, 0), -1);
}

TEST(ReplayLog, RoundTripsCompactlyAndRefusesDamage) {
    ReplayLog log;
    for (int i = 0; i < 100; ++i)
        log.add({ReplayStep::Kind::place, i % 3, i % 10, (i * 7) % 10, i % 40});
    // 3000 lies far outside the 0 to 39 that the loop gives the last field, so the encoding must
    // also cope with larger values.
    log.add({ReplayStep::Kind::trash, 2, 0, 0, 3000});
    log.add({ReplayStep::Kind::undo, 0, 0, 0, 0});
    const std::string text = log.encode();
    // The log holds 102 steps, so the limit allows just over five characters a step.
    EXPECT_LT(text.size(), 520u);
    std::string why;
    EXPECT_EQ(ReplayLog::decode(text, why), log);
    for (const std::string& bad : {std::string("H"), std::string("AAA"), std::string("A!A"),
                                   text + "AB", std::string("AAA") + std::string(6, '_')}) {
        why.clear();
        EXPECT_FALSE(ReplayLog::decode(bad, why)) << bad;
        EXPECT_FALSE(why.empty());
    }
}

}  // namespace
