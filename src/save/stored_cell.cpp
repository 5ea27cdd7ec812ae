/*
 * Rebuilds a board cell from the block and bomb elements at its coordinates. The block decides
 * whether anything is stored; colour, sprite and bomb are then read independently, so one
 * unreadable part leaves its default without discarding the others.
 */
#include "save/stored_cell.h"

#include <string>

#include "platform/core/log.h"
#include "save/saved_game_document.h"
#include "save/saved_game_values.h"

namespace Norvane::Kestrune {
namespace {

std::string cellName(int rowId, int columnId) {
    return "row " + std::to_string(rowId) + " col " + std::to_string(columnId);
}

std::optional<Rgba> readColor(const pugi::xml_node& color) {
    const std::optional<float> r = parseColorComponent(color.attribute("r").value());
    const std::optional<float> g = parseColorComponent(color.attribute("g").value());
    const std::optional<float> b = parseColorComponent(color.attribute("b").value());
    // One bad component rejects the whole colour.
    if (!r || !g || !b) {
        return std::nullopt;
    }
    return Rgba{*r, *g, *b, 1.0f};
}

}  // namespace

bool isEmptyCellColor(const Rgba& stored, const std::vector<Rgba>& emptyColors) {
    for (const Rgba& empty : emptyColors) {
        const float dr = stored.r - empty.r;
        const float dg = stored.g - empty.g;
        const float db = stored.b - empty.b;
        // The tolerance absorbs rounding to seven digits: a difference of 0.000004 in one
        // component squares to 1.6e-11 and matches, while 1/255 squares to about 1.5e-5 and does
        // not.
        if (dr * dr + dg * dg + db * db < 1e-10f) {
            return true;
        }
    }
    return false;
}

StoredCell readCell(const SavedGameDocument& document, int rowId, int columnId,
                    const StoredCellRules& rules) {
    StoredCell cell;
    const pugi::xml_node block = document.findBlockElement(rowId, columnId);
    if (!block) {
        return cell;
    }
    cell.stored = true;

    const std::optional<Rgba> color = readColor(block.child("color"));
    // The cell stays marked as stored but not filled, and its sprite and bomb are still read.
    if (!color) {
        platform::logWarning("Saved game cell " + cellName(rowId, columnId) +
                             " has no readable colour; read as empty");
    } else {
        cell.color = *color;
        cell.isFilled = !isEmptyCellColor(*color, rules.emptyColors);
    }

    const std::optional<int> spriteNumber =
        parseStoredInt(block.child("sprite").attribute("sn").value());
    // The marker 99 is tested separately because a list of 100 or more sprites would put it in
    // range.
    if (spriteNumber && *spriteNumber != kNoSpriteNumber && *spriteNumber >= 0 &&
        *spriteNumber < rules.spriteCount) {
        cell.sprite = *spriteNumber;
    }

    const pugi::xml_node bomb = document.findBombElement(rowId, columnId);
    if (bomb) {
        const std::optional<int> countdown = parseStoredInt(bomb.attribute("number").value());
        // A countdown must be at least 1; zero, negative or unreadable numbers leave the cell
        // without a bomb.
        if (countdown && *countdown > 0) {
            cell.bombCountdown = *countdown;
        } else {
            platform::logWarning("Saved game bomb at " + cellName(rowId, columnId) +
                                 " has no usable number; bomb dropped");
        }
    }
    return cell;
}

}  // namespace Norvane::Kestrune
