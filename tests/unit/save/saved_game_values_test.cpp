/*
 * Fixes the conversions between numbers and their stored text: colour components are written in a
 * short form and read back, and integers are read strictly. Both parsers must use up the whole
 * string and return nullopt otherwise, so stray spaces or letters are never skipped.
 */
#include "save/saved_game_values.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace Norvane::Kestrune {
namespace {

TEST(SavedGameValuesTest, ColorComponentsUseTheShortSevenDigitForm) {
    struct Case {
        float value;
        const char* text;
    };
    // Trailing zeros are dropped and seven digits are kept, so 196/255 = 0.76862745 becomes
    // 0.7686275. Negative zero loses its sign, and 0.00001 switches to exponent form.
    for (const Case& c :
         {Case{1.0f, "1"}, Case{0.0f, "0"}, Case{-0.0f, "0"}, Case{0.5f, "0.5"},
          Case{1.0f / 3.0f, "0.3333333"}, Case{196.0f / 255.0f, "0.7686275"}, Case{0.77f, "0.77"},
          Case{0.1f, "0.1"}, Case{0.0001f, "0.0001"}, Case{0.00001f, "1E-05"}}) {
        EXPECT_EQ(formatColorComponent(c.value), c.text) << c.value;
    }
}

TEST(SavedGameValuesTest, WrittenComponentsReadBackWithinTheCellTolerance) {
    for (int i = 0; i <= 255; ++i) {
        const float value = static_cast<float>(i) / 255.0f;
        const std::optional<float> read = parseColorComponent(formatColorComponent(value));
        ASSERT_TRUE(read) << i;
        // Rounding to seven decimals moves a value by at most 0.00000005, which leaves room below
        // the limit for float rounding.
        EXPECT_LT(std::fabs(*read - value), 1e-7f) << i;
    }
}

TEST(SavedGameValuesTest, ColorComponentParseTakesOnlyWholeFiniteNumbers) {
    EXPECT_EQ(parseColorComponent("0.5"), 0.5f);
    EXPECT_EQ(parseColorComponent("1E-05"), 0.00001f);
    // Negative components parse; limiting them to 0 to 1 is left to the caller.
    EXPECT_EQ(parseColorComponent("-0.25"), -0.25f);
    for (const char* bad :
         {"", " 0.5", "0.5 ", "0,5", "abc", "0.5x", "nan", "NaN", "inf", "1e39", "--1", "0x1p-2"}) {
        EXPECT_EQ(parseColorComponent(bad), std::nullopt) << '"' << bad << '"';
    }
}

TEST(SavedGameValuesTest, IntegerParseTakesOnlyPlainDecimalsThatFit) {
    EXPECT_EQ(parseStoredInt("0"), 0);
    EXPECT_EQ(parseStoredInt("120"), 120);
    EXPECT_EQ(parseStoredInt("-3"), -3);
    EXPECT_EQ(parseStoredInt("2147483647"), INT_MAX);
    for (const char* bad : {"", " 1", "1 ", "+1", "1.0", "1e3", "abc", "2147483648", "-2147483649",
                            "99999999999999999999", "0x10"}) {
        EXPECT_EQ(parseStoredInt(bad), std::nullopt) << '"' << bad << '"';
    }
}

}  // namespace
}  // namespace Norvane::Kestrune
