/*
 * Compares a UTF-8 validity scan with a table of byte sequences and with the JSON library's own
 * verdict on the same bytes. The entries sit on both sides of each limit in the encoding, so a
 * bound that is off by one fails a case.
 */
#include "platform/core/utf8.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

namespace {

// The JSON writer's own check, which the scan stands in for.
bool jsonAccepts(const std::string& bytes) {
    try {
        (void)nlohmann::json(bytes).dump();
        return true;
    } catch (const nlohmann::json::type_error&) {
        return false;
    }
}

TEST(Utf8, AcceptsExactlyTheWellFormedSequencesAtEveryBoundary) {
    struct Case {
        const char* what;
        // A std::string with its own length can hold the case with a NUL in the middle.
        std::string bytes;
        bool valid;
    };
    // E0 A0 80 is U+0800, the first character that needs three bytes, while E0 9F BF would be
    // U+07FF, which fits in two and is therefore overlong. ED A0 80 would be the surrogate U+D800,
    // and F4 90 80 80 would be U+110000.
    const Case cases[] = {
        {"empty", "", true},
        {"ascii with a NUL", std::string("a\0b", 3), true},
        {"two bytes, lowest", "\xC2\x80", true},
        {"two bytes, overlong", "\xC1\xBF", false},
        {"three bytes, lowest", "\xE0\xA0\x80", true},
        {"three bytes, overlong", "\xE0\x9F\xBF", false},
        {"last before the surrogates", "\xED\x9F\xBF", true},
        {"a surrogate", "\xED\xA0\x80", false},
        {"first after the surrogates", "\xEE\x80\x80", true},
        {"four bytes, lowest", "\xF0\x90\x80\x80", true},
        {"four bytes, overlong", "\xF0\x8F\xBF\xBF", false},
        {"U+10FFFF", "\xF4\x8F\xBF\xBF", true},
        {"past U+10FFFF", "\xF4\x90\x80\x80", false},
        {"lead byte F5", "\xF5\x80\x80\x80", false},
        {"lone continuation", "a\x80", false},
        {"cut short at the end", "ok\xE6\x97", false},
        {"continuation missing mid-text", "\xE6\x97x", false},
        {"FF", "\xFF", false},
        {"Japanese and an emoji", "\xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x8E\xB2", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::isValidUtf8(c.bytes), c.valid) << c.what;
        EXPECT_EQ(jsonAccepts(c.bytes), c.valid) << c.what << ": the JSON writer disagrees";
    }
}

}  // namespace
