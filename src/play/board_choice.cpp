/*
 * Picks the board templates for a game mode and checks whether a saved game belongs on the board
 * picked. Hexa mode swaps in the hexagonal slots and cells, and the other modes keep the square
 * ones.
 */
#include "play/board_choice.h"

#include <array>

#include "board/cell_address.h"
#include "save/saved_game_document.h"

namespace Norvane::Kestrune {

platform::TemplateLoader::Swaps boardSwapsFor(GameMode mode) {
    if (mode != GameMode::hexa) return {};
    return {{"Board/SquareSlots", "Board/HexSlots"},
            {std::string(kSquareCells), std::string(kHexCells)}};
}

std::string boardCellsFor(GameMode mode) {
    return std::string(mode == GameMode::hexa ? kHexCells : kSquareCells);
}

// Marks each address the cell template has, then rejects the document if it stores an element at
// an unmarked one. The reverse is allowed: a board cell with nothing stored still fits. Without a
// children array nothing is marked, so any stored element fails.
bool storedCellsFitBoard(const SavedGameDocument& doc, const nlohmann::json& cells) {
    std::array<bool, kBoardIndexSpace * kBoardIndexSpace> onBoard{};
    const auto children = cells.is_object() ? cells.find("children") : cells.end();
    if (children != cells.end() && children->is_array())
        for (const nlohmann::json& child : *children) {
            const auto name = child.is_object() ? child.find("name") : child.end();
            if (name == child.end() || !name->is_string()) continue;
            // Only names the board itself would find: the exact form, no leading zeros.
            auto address = parseCellName(name->get<std::string>());
            // The range check also keeps the index below inside the array: a row equal to
            // kBoardIndexSpace would land past its end.
            if (!address || address->row >= kBoardIndexSpace ||
                address->column >= kBoardIndexSpace ||
                cellNodeName(address->row, address->column) != name->get<std::string>())
                continue;
            onBoard[static_cast<size_t>(address->row * kBoardIndexSpace + address->column)] = true;
        }
    for (int r = 0; r < kBoardIndexSpace; ++r)
        for (int c = 0; c < kBoardIndexSpace; ++c)
            if (!onBoard[static_cast<size_t>(r * kBoardIndexSpace + c)] &&
                doc.findBlockElement(r, c))
                return false;
    return true;
}

}  // namespace Norvane::Kestrune
