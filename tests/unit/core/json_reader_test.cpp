/*
 * Checks a JSON reader that reports failure in its result instead of throwing. A failed read has
 * no value and a message; a successful one has a value and an empty message. Nesting is limited to
 * 128 levels unless the caller passes another limit.
 */
#include "platform/core/json_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

// A depth of 2 gives "[[]]".
std::string nested(int depth) {
    return std::string(static_cast<size_t>(depth), '[') +
           std::string(static_cast<size_t>(depth), ']');
}

TEST(JsonReaderTest, EveryWayTheTextCanFailIsAnErrorNotAThrow) {
    struct Case {
        std::string text;
        const char* error;  // part of the message
    };
    // The list mixes broken syntax, numbers too large for a double, bytes that are not UTF-8, half
    // a surrogate pair, and nesting one level past the limit as well as far beyond it.
    const Case cases[] = {
        {"", "syntax error"},
        {"{\"a\": 1", "syntax error"},
        {"{\"a\": 1} trailing", "syntax error"},
        {"{\"a\": 1e999}", "number overflow"},
        {"[-1e999]", "number overflow"},
        {"\"\xc3\x28\"", "syntax error"},
        {"\"\\ud800\"", "syntax error"},
        {nested(129), "nested deeper than 128 levels"},
        {"{\"a\":" + nested(50000) + "}", "nested deeper than 128 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        const JsonReadResult read = readJson(c.text);
        EXPECT_FALSE(read.value.has_value());
        EXPECT_NE(read.error.find(c.error), std::string::npos) << read.error;
    }
}

TEST(JsonReaderTest, DocumentsWithinTheLimitReadInFull) {
    const JsonReadResult deepest = readJson(nested(128));
    ASSERT_TRUE(deepest.value.has_value()) << deepest.error;
    EXPECT_TRUE(deepest.error.empty());
    const JsonReadResult read = readJson(R"({"b": [1, 2.5, "x", null, true], "a": {"c": -3}})");
    ASSERT_TRUE(read.value.has_value()) << read.error;
    EXPECT_EQ((*read.value)["b"][1], 2.5);
    EXPECT_EQ((*read.value)["a"]["c"], -3);
    // The ordered reader keeps the text's order of members.
    const auto ordered = readOrderedJson(R"({"b": 1, "a": 2})");
    ASSERT_TRUE(ordered.value.has_value());
    // The plain nlohmann object sorts its keys and would give "a" first.
    EXPECT_EQ(ordered.value->begin().key(), "b");
    EXPECT_FALSE(readJson(nested(5), 4).value.has_value());
}

}  // namespace
}  // namespace platform
