/*
 * Turns catalogue data into piece templates, each carrying the finished node tree its pieces are
 * built from. The shared layout is read once, with defaults standing in for bad values; then each
 * entry is checked for name, weight, cells and anchor before its tree is built. Bad entries are
 * logged and passed over, so one mistake does not empty the tray. Geometry is worked out in the
 * catalogue's own grid, while the cells handed on are offsets from the anchor.
 */
#include "board/piece_catalogue.h"

#include <algorithm>
#include <set>

#include "board/cell_address.h"
#include "board/piece_scales.h"
#include "platform/core/log.h"
#include "platform/resources/data_fields.h"

namespace Norvane::Kestrune {
namespace {

using nlohmann::json;

// The pair is written before its range is checked, so after a false result `out` may hold values
// outside the board; callers must drop it.
bool readPair(const json& value, std::pair<int, int>& out) {
    if (!value.is_array() || value.size() != 2 || !platform::isInt(value[0]) ||
        !platform::isInt(value[1]))
        return false;
    out = {value[0].get<int>(), value[1].get<int>()};
    return out.first >= 0 && out.second >= 0 && out.first < kBoardIndexSpace &&
           out.second < kBoardIndexSpace;
}

// A missing key takes the fallback silently, while a value of the wrong type or range is logged
// first.
float layoutNumber(const json& layout, const char* key, float fallback, const std::string& file) {
    auto it = layout.find(key);
    if (it == layout.end()) return fallback;
    if (!it->is_number() || !(it->get<double>() > 0.0) || it->get<double>() > 10000.0) {
        platform::logError("piece catalogue " + file + ": layout." + key +
                           " must be a positive number up to 10000; using the default");
        return fallback;
    }
    return static_cast<float>(it->get<double>());
}

PieceLayout readLayout(const json& data, const std::string& file) {
    PieceLayout layout;
    auto it = data.find("layout");
    if (it == data.end() || !it->is_object()) return layout;
    layout.cellPitch = layoutNumber(*it, "cellPitch", layout.cellPitch, file);
    layout.cellSize = layoutNumber(*it, "cellSize", layout.cellSize, file);
    layout.trayScale = layoutNumber(*it, "trayScale", layout.trayScale, file);
    layout.liftAboveFinger = layoutNumber(*it, "liftAboveFinger", layout.liftAboveFinger, file);
    // buildPieceTree divides by 1 - trayScale, so a scale of 1 would divide by zero and a larger
    // one would turn the sign.
    if (layout.trayScale >= 1.f) {
        platform::logError("piece catalogue " + file + ": layout.trayScale must be below 1");
        layout.trayScale = PieceLayout{}.trayScale;
    }
    if (auto s = it->find("cellSprite"); s != it->end() && s->is_string())
        layout.cellSprite = s->get<std::string>();
    if (auto g = it->find("grid"); g != it->end()) {
        if (g->is_string() && (*g == "hexagon" || *g == "square")) {
            layout.hexagonal = *g == "hexagon";
        } else {
            platform::logError("piece catalogue " + file +
                               ": layout.grid must be \"square\" or \"hexagon\"; square it is");
        }
    }
    // Read after cellSize because that is its fallback: a layout giving only cellSize 60 gets
    // cells 60 tall, not the default 68.
    layout.cellHeight = layoutNumber(*it, "cellHeight", layout.cellSize, file);
    return layout;
}

}  // namespace

// gridCells must not be empty, since the extents start from its first cell. The catalogue reader
// makes sure of that and of the anchor being one of the cells.
json buildPieceTree(const PieceLayout& layout, const std::string& name, int weight, int blockID,
                    const std::vector<std::pair<int, int>>& gridCells, std::pair<int, int> anchor) {
    int minRow = gridCells.front().first, maxRow = minRow;
    int minCol = gridCells.front().second, maxCol = minCol;
    for (auto [r, c] : gridCells) {
        minRow = std::min(minRow, r);
        maxRow = std::max(maxRow, r);
        minCol = std::min(minCol, c);
        maxCol = std::max(maxCol, c);
    }
    const int rows = maxRow - minRow + 1;
    const int columns = maxCol - minCol + 1;
    const float p = layout.cellPitch;
    // Hexagonal rows sit three quarters of a cell apart, each shifted half a pitch right.
    const float rowPitch = layout.hexagonal ? p * 0.8660254f : p;
    auto across = [&](int r, int c) {
        return layout.hexagonal ? static_cast<float>(c) + 0.5f * static_cast<float>(r)
                                : static_cast<float>(c);
    };
    // The width is measured on shifted positions, not on columns: hexagonal cells (0,1) and (1,0)
    // lie at 1 and 0.5, half a pitch apart, though they span two columns.
    float minX = across(gridCells.front().first, gridCells.front().second), maxX = minX;
    for (auto [r, c] : gridCells) {
        minX = std::min(minX, across(r, c));
        maxX = std::max(maxX, across(r, c));
    }
    // With the default layout three square rows are 3 x 72 = 216 high. Hexagonal rows overlap, so
    // only the steps between rows are counted, plus one whole cell.
    const float height = layout.hexagonal ? (rows - 1) * rowPitch + layout.cellHeight : rows * p;
    // Two conditions fix the container: in the tray (root at kTrayPieceY, scaled
    // kTrayPieceScale, container at trayScale) the shape's centre sits on the slot's centre;
    // held (root scaled kHeldPieceScale, container at 1) its lower edge is liftAboveFinger
    // above the finger. `centreY` is the shape's centre inside the container and `containerY`
    // the container's place in the root.
    const float trayLift = -kTrayPieceY / kTrayPieceScale;
    // For that 216 high piece trayLift is 60 / 0.6 = 100 and centreY is (50 + 108 - 100) / 0.25 =
    // 232, which puts containerY at 100 - 174 = -74. Held, the lower edge is at (-74 + 232 - 108)
    // x 0.9 = 45, the wanted gap; in the tray the centre is at -60 + 0.6 x (-74 + 174) = 0.
    const float centreY = (layout.liftAboveFinger / kHeldPieceScale + height * 0.5f - trayLift) /
                          (1.f - layout.trayScale);
    const float containerY = trayLift - layout.trayScale * centreY;
    auto cellX = [&](int r, int c) { return (across(r, c) - (minX + maxX) * 0.5f) * p; };
    // Rows count downwards but y grows upwards, so the first row gets the highest place: 304, 232
    // and 160 in the same example. Subtracting minRow makes the piece's position in its catalogue
    // grid irrelevant.
    auto cellY = [&](int r) { return centreY + ((rows - 1) * 0.5f - (r - minRow)) * rowPitch; };
    const float cellHeight = layout.hexagonal ? layout.cellHeight : layout.cellSize;

    json children = json::array();
    json offsets = json::array();
    int k = 0;
    for (auto [r, c] : gridCells) {
        children.push_back(
            {{"name", "cell_" + std::to_string(k++)},
             {"rect", {{"pos", {cellX(r, c), cellY(r)}}, {"size", {layout.cellSize, cellHeight}}}},
             {"components", json::array({{{"type", "Image"},
                                          {"sprite", layout.cellSprite},
                                          {"shape", layout.hexagonal ? "hexagon" : "square"},
                                          {"color", "#FFFFFF"},
                                          {"raycast", false}}})}});
        // Pushed in step with the images, so offset k belongs to the child "cell_k". The anchor
        // itself becomes [0, 0], and cells above or left of it get negative offsets.
        offsets.push_back({r - anchor.first, c - anchor.second});
    }
    children.push_back(
        {{"name", "ColliderObject"},
         {"rect",
          {{"pos", {cellX(anchor.first, anchor.second), cellY(anchor.first)}}, {"size", {0, 0}}}}});
    // The collider path repeats the node names used in this function; renaming either node means
    // changing it here too.
    json block = {{"type", "Block"},
                  {"probability", weight},
                  {"blockID", blockID},
                  {"cells", offsets},
                  {"rows", rows},
                  {"columns", columns},
                  {"collider", "blocksContainer/ColliderObject"}};
    // The group fades a piece that fits nowhere on the board.
    return {{"name", name},
            {"rect", {{"size", {0, 0}}}},
            {"components", json::array({block, {{"type", "CanvasGroup"}}})},
            {"children", json::array({{{"name", "blocksContainer"},
                                       {"rect",
                                        {{"pos", {0, containerY}},
                                         {"size", {0, 0}},
                                         {"scale", {layout.trayScale, layout.trayScale}}}},
                                       {"children", children}}})}};
}

// Returns the usable entries in authored order, or an empty list when there is no "pieces" array.
std::vector<PieceTemplate> readPieceCatalogue(const json& data, const std::string& file) {
    std::vector<PieceTemplate> catalogue;
    auto pieces = data.is_object() ? data.find("pieces") : data.end();
    if (!data.is_object() || pieces == data.end() || !pieces->is_array()) {
        platform::logError("piece catalogue " + file +
                           ": no \"pieces\" list; the tray stays empty");
        return catalogue;
    }
    const PieceLayout layout = readLayout(data, file);
    std::set<std::string> names;
    for (size_t i = 0; i < pieces->size(); ++i) {
        const json& entry = (*pieces)[i];
        const std::string where = "piece catalogue " + file + ": entry " + std::to_string(i);
        auto skip = [&](const std::string& why) { platform::logError(where + " skipped: " + why); };
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
            entry["name"].get<std::string>().empty()) {
            skip("it has no name");
            continue;
        }
        const std::string name = entry["name"].get<std::string>();
        // Node paths such as "blocksContainer/ColliderObject" use '/' as separator, so a name may
        // not hold one. A name counts as taken from here on, even if its entry is skipped further
        // down.
        if (name.find('/') != std::string::npos || !names.insert(name).second) {
            skip("the name '" + name + "' is taken or contains '/'");
            continue;
        }
        // An absent weight means 1, but an unusable one means 0: the piece stays in the catalogue
        // and gets no place in the weighted pool.
        int weight = 1;
        if (auto w = entry.find("weight"); w != entry.end()) {
            if (!platform::isInt(*w) || w->get<int>() < 0) {
                platform::logError(where + " (" + name +
                                   "): weight must be a whole number >= 0; using 0");
                weight = 0;
            } else {
                weight = w->get<int>();
            }
        }
        std::vector<std::pair<int, int>> gridCells;
        // Serves twice: it finds repeated cells while the list is read, then tells whether the
        // anchor is one of them.
        std::set<std::pair<int, int>> seen;
        bool cellsOk =
            entry.contains("cells") && entry["cells"].is_array() && !entry["cells"].empty();
        if (cellsOk)
            for (const json& cell : entry["cells"]) {
                std::pair<int, int> rc;
                if (!readPair(cell, rc) || !seen.insert(rc).second) {
                    cellsOk = false;
                    break;
                }
                gridCells.push_back(rc);
            }
        if (!cellsOk) {
            skip("'" + name + "' needs a list of distinct [row, column] cells from 0 to 10");
            continue;
        }
        std::pair<int, int> anchor;
        if (!entry.contains("anchor") || !readPair(entry["anchor"], anchor) ||
            !seen.count(anchor)) {
            skip("the anchor of '" + name + "' must be one of its cells");
            continue;
        }
        PieceTemplate piece;
        piece.name = name;
        piece.weight = weight;
        for (auto [r, c] : gridCells) piece.cells.push_back({r - anchor.first, c - anchor.second});
        // The block ID is the piece's index in the returned list, not in the data: if entry 1 is
        // skipped, entry 2 gets ID 1.
        piece.tree = buildPieceTree(layout, name, weight, static_cast<int>(catalogue.size()),
                                    gridCells, anchor);
        catalogue.push_back(std::move(piece));
    }
    return catalogue;
}

}  // namespace Norvane::Kestrune
