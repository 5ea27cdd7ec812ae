/*
 * Maps each piece colour to its text name and back through one table, so the two directions cannot
 * disagree.
 */
#include "play/block_shape.h"

#include <array>

namespace Norvane::Kestrune {
namespace {

// Entry i must name the enumerator whose value is i, because both functions cast between index and
// enum.
constexpr std::array<std::string_view, 10> kNames = {"color01", "color02", "color03", "color04",
                                                     "color05", "color06", "color07", "color08",
                                                     "color09", "color10"};

}  // namespace

std::string_view blockColorNameText(BlockColorName name) {
    return kNames[static_cast<size_t>(name)];
}

std::optional<BlockColorName> blockColorNameFromText(std::string_view text) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == text) return static_cast<BlockColorName>(i);
    return std::nullopt;
}

}  // namespace Norvane::Kestrune
