#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "board/game_mode.h"
#include "platform/templates/template_loader.h"

namespace Norvane::Kestrune {

class SavedGameDocument;

// The play screen is one template for every mode; its board (slots and cells) is a nested
// template that Hexa swaps for the hexagonal one.
inline constexpr std::string_view kSquareCells = "Board/SquareCells";
inline constexpr std::string_view kHexCells = "Board/HexCells";

// The nested templates the play screen of `mode` is built with in place of the square board.
platform::TemplateLoader::Swaps boardSwapsFor(GameMode mode);
// The cells template the board of `mode` is built from.
std::string boardCellsFor(GameMode mode);

// Whether every cell the stored game writes is a cell of the board template `cells` (its
// children named "Block_<row>_<column>"). A Hexa game stored while Hexa still played on the
// square board names cells the hexagon does not have.
bool storedCellsFitBoard(const SavedGameDocument& doc, const nlohmann::json& cells);

}  // namespace Norvane::Kestrune
