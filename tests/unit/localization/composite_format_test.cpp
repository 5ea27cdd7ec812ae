/*
 * Runs one table of format strings through compositeFormat and compares both the text and whether
 * a problem was reported; a placeholder that cannot be filled comes back as written.
 */
#include "localization/composite_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using VantorEngine::Localization::compositeFormat;

TEST(CompositeFormat, FillsPlaceholdersAndKeepsWhatItCannotFill) {
    struct Case {
        const char* format;
        std::vector<std::string> args;
        const char* expected;
        bool problem;
    };
    // With {0,5} the text ab gets three spaces on its left, with {0,-5} on its right. Surplus
    // arguments are not a problem.
    const std::vector<Case> cases = {
        {"Best: {0}", {"1200"}, "Best: 1200", false},
        {"{1} / {0} / {1}", {"a", "b"}, "b / a / b", false},
        {"ベスト：{0}", {"7"}, "ベスト：7", false},
        {"{{0}} is {0}", {"x"}, "{0} is x", false},
        {"[{0,5}]", {"ab"}, "[   ab]", false},
        {"[{0,-5}]", {"ab"}, "[ab   ]", false},
        {"[{0,3}]", {"é"}, "[  é]", false},  // padding counts characters, not bytes
        {"{0:N0} pts", {"12"}, "12 pts", false},
        {"{ 0}", {"x"}, "{ 0}", true},
        {"score {1}", {"x"}, "score {1}", true},
        {"open { brace", {}, "open { brace", true},
        {"close } brace", {}, "close } brace", true},
        {"{0", {"x"}, "{0", true},
        {"no placeholders", {"unused"}, "no placeholders", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        // Declared inside the loop because an empty string means no problem, so one row's message
        // must not reach the next.
        std::string problem;
        EXPECT_EQ(compositeFormat(c.format, c.args, &problem), c.expected);
        EXPECT_EQ(!problem.empty(), c.problem) << problem;
    }
}

}  // namespace
