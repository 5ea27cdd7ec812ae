/*
 * Builds the filled text in one pass from left to right. At an opening brace that isn't doubled,
 * parseItem reads the whole placeholder and returns where it ends, so the scan can jump past it;
 * the argument is then padded and appended. Text that can't be filled is copied through, so a
 * faulty translation still gives a readable result.
 */
#include "localization/composite_format.h"

#include <cctype>
#include <cstdlib>
#include <optional>

namespace VantorEngine::Localization {
namespace {

constexpr long kMaxAlignment = 1000;  // wider padding is a typo in a table, not a layout

// What one placeholder asks for; a negative alignment means the padding goes on the right.
struct Item {
    size_t index = 0;
    long alignment = 0;
    size_t end = 0;  // one past the closing brace
};

bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Parses "{index[,alignment][:format]}" starting at the opening brace `at`.
std::optional<Item> parseItem(std::string_view s, size_t at) {
    size_t i = at + 1;
    auto skipBlanks = [&] {
        while (i < s.size() && s[i] == ' ') ++i;
    };
    // The index must follow the brace directly: "{ 0}" is refused, while "{0 }" and "{0 , 6}" are
    // accepted.
    if (i >= s.size() || !isDigit(s[i])) return std::nullopt;
    Item item;
    while (i < s.size() && isDigit(s[i])) {
        item.index = item.index * 10 + static_cast<size_t>(s[i] - '0');
        // Checked after each digit, so a long run of digits is refused before the index can
        // overflow.
        if (item.index > 1000000) return std::nullopt;
        ++i;
    }
    skipBlanks();
    if (i < s.size() && s[i] == ',') {
        ++i;
        skipBlanks();
        bool negative = false;
        if (i < s.size() && s[i] == '-') {
            negative = true;
            ++i;
        }
        if (i >= s.size() || !isDigit(s[i])) return std::nullopt;
        long width = 0;
        while (i < s.size() && isDigit(s[i])) {
            width = width * 10 + (s[i] - '0');
            // Refusing the width here, digit by digit, also keeps it from overflowing.
            if (width > kMaxAlignment) return std::nullopt;
            ++i;
        }
        item.alignment = negative ? -width : width;
        skipBlanks();
    }
    // The format part runs to the first closing brace, so it can't contain one.
    if (i < s.size() && s[i] == ':') {
        while (i < s.size() && s[i] != '}') ++i;
    }
    if (i >= s.size() || s[i] != '}') return std::nullopt;
    item.end = i + 1;
    return item;
}

// Characters, not bytes, count for padding: a translated argument may be any script.
size_t utf8Length(const std::string& s) {
    size_t n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte letter counts
    // once.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string aligned(const std::string& value, long alignment) {
    const size_t width = static_cast<size_t>(std::labs(alignment));
    const size_t length = utf8Length(value);
    // A value that is already wide enough is never cut. "abc" with alignment 6 gets three blanks
    // in front, with -6 three behind.
    if (length >= width) return value;
    const std::string pad(width - length, ' ');
    return alignment > 0 ? pad + value : value + pad;
}

}  // namespace

std::string compositeFormat(std::string_view format, const std::vector<std::string>& args,
                            std::string* problem) {
    std::string out;
    out.reserve(format.size() + 16);
    auto complain = [&](std::string what) {
        // The first problem is kept and later ones are dropped; a string that isn't empty on entry
        // is left as it was.
        if (problem && problem->empty()) *problem = std::move(what);
    };
    size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        // Doubled braces are tested before placeholders, so "{{0}}" comes out as "{0}" without
        // taking an argument.
        if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            i += 2;
        } else if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
            out += '}';
            i += 2;
        } else if (c == '{') {
            const std::optional<Item> item = parseItem(format, i);
            if (!item) {
                complain("a '{' at " + std::to_string(i) + " opens no placeholder");
                // Copying just the brace lets the scan go on right behind it, so in "{x {0}" the
                // second brace is still filled.
                out += c;
                ++i;
            } else if (item->index >= args.size()) {
                complain("placeholder {" + std::to_string(item->index) + "} has no argument (" +
                         std::to_string(args.size()) + " given)");
                out.append(format.substr(i, item->end - i));
                i = item->end;
            } else {
                // The argument goes straight to the output and isn't scanned, so braces inside it
                // stay as they are.
                out += aligned(args[item->index], item->alignment);
                i = item->end;
            }
        } else {
            if (c == '}') complain("a '}' at " + std::to_string(i) + " closes no placeholder");
            out += c;
            ++i;
        }
    }
    return out;
}

}  // namespace VantorEngine::Localization
