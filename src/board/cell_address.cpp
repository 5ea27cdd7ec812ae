/*
 * Converts between cell addresses and node names; reading is looser than writing, since the first
 * part and any parts after the third are ignored and "Block_03_4" reads as (3, 4).
 */
#include "board/cell_address.h"

#include <charconv>
#include <vector>

namespace Norvane::Kestrune {
namespace {

// A part that is not a plain decimal number reads as -1, which is never a cell.
int parsePart(std::string_view part) {
    if (part.empty()) return -1;
    // Checked by hand because from_chars would accept a leading minus sign.
    for (char ch : part)
        if (ch < '0' || ch > '9') return -1;
    int value = -1;
    auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (error != std::errc() || end != part.data() + part.size()) return -1;
    return value;
}

}  // namespace

std::string cellNodeName(int row, int column) {
    return "Block_" + std::to_string(row) + "_" + std::to_string(column);
}

std::optional<CellAddress> parseCellName(std::string_view name) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t cut = name.find('_', start);
        parts.push_back(name.substr(start, cut == std::string_view::npos ? cut : cut - start));
        if (cut == std::string_view::npos) break;
        start = cut + 1;
    }
    if (parts.size() < 3) return std::nullopt;
    CellAddress address{parsePart(parts[1]), parsePart(parts[2])};
    // There is no upper limit here: "Block_12_3" yields row 12, which BoardGrid then treats as
    // outside.
    if (address.row < 0 || address.column < 0) return std::nullopt;
    return address;
}

}  // namespace Norvane::Kestrune
