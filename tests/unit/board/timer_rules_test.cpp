/*
 * Checks the sums that tie a game's remaining seconds to the width of its bar, the bar's red zone
 * and the clock text. A full bar is 350 wide, and the width alone must be enough to get the
 * seconds back.
 */
#include "board/timer_rules.h"

#include <gtest/gtest.h>

namespace Norvane::Kestrune {
namespace {

TEST(TimerRules, TheWidthStandsForTheTimeLeftAndReadsBackAsTheSameSeconds) {
    struct Case {
        int seconds, total;
        float width;
    };
    const Case cases[] = {
        {180, 180, 350.f}, {120, 180, 233.333f}, {90, 180, 175.f}, {100, 180, 194.444f},
        {1, 180, 1.944f},  {0, 180, 0.f},        {60, 60, 350.f},  {5, 0, 0.f},
    };
    // For 120 of 180 seconds the width is 350 * 120 / 180 = 233.333. A total of 0 gives width 0
    // and is not read back.
    for (const Case& c : cases) {
        const float w = barWidthFor(c.seconds, c.total);
        EXPECT_NEAR(w, c.width, 0.01f) << c.seconds << " of " << c.total;
        if (c.total > 0) {
            EXPECT_EQ(secondsForWidth(w, c.total), c.seconds) << c.seconds;
        }
    }
    // Every whole second of a game comes back whole: no second is lost on a resume.
    for (int s = 0; s <= 180; ++s) EXPECT_EQ(secondsForWidth(barWidthFor(s, 180), 180), s);
}

TEST(TimerRules, PartSecondsRoundUpSoTheClockShowsTheLastSecond) {
    const float perSecond = 350.f / 180.f;
    EXPECT_EQ(secondsForWidth(perSecond * 99.5f, 180), 100);
    EXPECT_EQ(secondsForWidth(perSecond * 0.2f, 180), 1);
    EXPECT_EQ(secondsForWidth(0.f, 180), 0);
    EXPECT_EQ(secondsForWidth(-3.f, 180), 0);
}

// The limit is a width, not a time: in a 180-second game, 150 of 350 is about 77 seconds left.
TEST(TimerRules, RedFromAHundredAndFiftyDown) {
    EXPECT_FALSE(barIsRed(151.f));
    EXPECT_FALSE(barIsRed(150.01f));
    EXPECT_TRUE(barIsRed(150.f));
    EXPECT_TRUE(barIsRed(0.f));
}

TEST(TimerRules, ClockText) {
    EXPECT_EQ(clockText(180), "3:00");
    EXPECT_EQ(clockText(100), "1:40");
    EXPECT_EQ(clockText(9), "0:09");
    EXPECT_EQ(clockText(0), "0:00");
    EXPECT_EQ(clockText(-4), "0:00");
}

}  // namespace
}  // namespace Norvane::Kestrune
