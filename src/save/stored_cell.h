#pragma once

#include <optional>
#include <vector>

namespace Norvane::Kestrune {

class SavedGameDocument;

// A colour as the game keeps it: RGBA floats in 0 to 1.
struct Rgba {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    friend bool operator==(const Rgba&, const Rgba&) = default;
};

// What a reader needs to turn a stored cell back into a board cell.
struct StoredCellRules {
    // Every colour an empty cell may have been written with: the board's own empty colour and
    // the empty-cell colour of each theme. Empty cells are written in whichever theme was on,
    // so a reader that knew only its current colour would see them as filled.
    std::vector<Rgba> emptyColors;
    // Length of the cell sprite list; stored sprite numbers outside it mean "no sprite".
    int spriteCount = 0;
};

// One board cell as a saved game describes it.
struct StoredCell {
    bool stored = false;               // the document has a block element for this cell
    bool isFilled = false;             // its colour is none of the empty colours
    Rgba color;                        // the stored colour, always opaque
    std::optional<int> sprite;         // position in the cell sprite list; none for no sprite
    std::optional<int> bombCountdown;  // the countdown of a bomb stored on this cell
};

// True when a stored (opaque) colour is one of the empty colours. The document keeps no alpha,
// so only red, green and blue are compared: the squared differences must sum below 1e-10.
bool isEmptyCellColor(const Rgba& stored, const std::vector<Rgba>& emptyColors);

// Reads the cell at (rowId, columnId): the first block element and the first bomb element with
// these coordinates. Without a block element the cell is empty and a bomb there is ignored.
// A block element that cannot be read is logged and gives an empty cell.
StoredCell readCell(const SavedGameDocument& document, int rowId, int columnId,
                    const StoredCellRules& rules);

}  // namespace Norvane::Kestrune
