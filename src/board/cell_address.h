#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Norvane::Kestrune {

// Rows and columns of the board's index space run from 0 to 10.
inline constexpr int kBoardIndexSpace = 11;

// A board address: row and column in the 11 x 11 index space.
struct CellAddress {
    int row = -1;
    int column = -1;
    bool operator==(const CellAddress&) const = default;
};

// The node name of a cell: "Block_" + row + "_" + column, decimal without leading zeros.
std::string cellNodeName(int row, int column);

// Reads a cell node's name back into its address. The name is split at every "_"; with fewer
// than three parts, or when the second or third part is not a decimal number, it is not a cell.
std::optional<CellAddress> parseCellName(std::string_view name);

}  // namespace Norvane::Kestrune
