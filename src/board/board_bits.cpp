/*
 * Answers placement and line questions with word operations on row masks. BoardLines turns the
 * grid into a set of cells, a list of line masks and the steps between neighbours, and ShapeBits
 * rebases a piece on its top-left corner. The searches take the filled cells as an argument and
 * leave the BoardLines object unchanged, so one instance serves many trial positions.
 */
#include "board/board_bits.h"

#include <algorithm>
#include <bit>

namespace Norvane::Kestrune {

namespace {

// One bit per real column: with 11 columns this is 0x7FF, which masks off bits 11 to 15.
constexpr uint16_t kColumnBits = (1u << kBoardIndexSpace) - 1u;

}  // namespace

bool BoardBits::empty() const {
    for (uint16_t r : rows)
        if (r) return false;
    return true;
}

int BoardBits::count() const {
    int n = 0;
    for (uint16_t r : rows) n += std::popcount(r);
    return n;
}

// An empty `other` is contained in every set, which is why BoardLines keeps no line without cells.
bool BoardBits::contains(const BoardBits& other) const {
    for (size_t i = 0; i < rows.size(); ++i)
        if ((rows[i] & other.rows[i]) != other.rows[i]) return false;
    return true;
}

bool BoardBits::intersects(const BoardBits& other) const {
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i] & other.rows[i]) return true;
    return false;
}

BoardBits& BoardBits::operator|=(const BoardBits& other) {
    for (size_t i = 0; i < rows.size(); ++i) rows[i] |= other.rows[i];
    return *this;
}

BoardBits& BoardBits::remove(const BoardBits& other) {
    // The complement is computed as an int, so the cast brings it back to the 16 bits of a row.
    for (size_t i = 0; i < rows.size(); ++i) rows[i] &= static_cast<uint16_t>(~other.rows[i]);
    return *this;
}

ShapeBits::ShapeBits(std::span<const BlockShapeDetails> offsets) {
    // The fit test of the rules checks the anchor too, so the anchor is always part of it.
    std::vector<BlockShapeDetails> all(offsets.begin(), offsets.end());
    if (std::find(all.begin(), all.end(), BlockShapeDetails{0, 0}) == all.end())
        all.push_back({0, 0});
    // Starting at 0 is right because the anchor (0, 0) is in the list. Offsets (0, 0) and (1, -1)
    // give corner (0, -1), height 2, width 2 and cells (0, 1) and (1, 0).
    int minRow = 0, minColumn = 0, maxRow = 0, maxColumn = 0;
    for (const BlockShapeDetails& d : all) {
        minRow = std::min(minRow, d.rowID);
        minColumn = std::min(minColumn, d.columnId);
        maxRow = std::max(maxRow, d.rowID);
        maxColumn = std::max(maxColumn, d.columnId);
    }
    cornerRow = minRow;
    cornerColumn = minColumn;
    height = maxRow - minRow + 1;
    width = maxColumn - minColumn + 1;
    for (const BlockShapeDetails& d : all)
        cells.push_back({d.rowID - minRow, d.columnId - minColumn});
}

BoardBits ShapeBits::at(CellAddress anchor) const {
    BoardBits bits;
    // The corner offset undoes the rebasing, so each address is the anchor plus the original
    // offset; set() ignores those off the index space.
    for (const BlockShapeDetails& d : cells)
        bits.set(anchor.row + cornerRow + d.rowID, anchor.column + cornerColumn + d.columnId);
    return bits;
}

BoardLines::BoardLines(const BoardGrid& grid, std::span<const RowColumnData> column1List,
                       std::span<const RowColumnData> column2List, int totalRows) {
    for (int r = 0; r < kBoardIndexSpace; ++r)
        for (int c = 0; c < kBoardIndexSpace; ++c)
            if (grid.at(r, c) != BoardGrid::Cell::Missing) cells_.set(r, c);
    // Each step is entered with its opposite, and duplicates are dropped, so neighbourhood works
    // both ways whichever direction a line is listed in.
    auto addStep = [this](CellAddress step) {
        for (CellAddress s : {step, CellAddress{-step.row, -step.column}})
            if (std::find(steps_.begin(), steps_.end(), s) == steps_.end()) steps_.push_back(s);
    };
    addStep({0, 1});
    for (std::span<const RowColumnData> list : {column1List, column2List})
        for (const RowColumnData& line : list) {
            // With both steps zero the walk below would never leave its start.
            if (!line.advances()) continue;
            BoardBits bits;
            int row = line.RowStartIndex, column = line.columnStartIndex;
            // The walk ends as soon as either coordinate passes its limit. Addresses that are not
            // cells are stepped over and stay out of the mask, so a gap does not stop a line from
            // completing.
            while (row <= std::min(line.rowLastElement, kBoardIndexSpace - 1) &&
                   column <= std::min(line.columnLastElement, kBoardIndexSpace - 1)) {
                if (cells_.test(row, column)) bits.set(row, column);
                row += line.AddtoRow;
                column += line.AddtoColumn;
            }
            if (bits.empty()) continue;
            lines_.push_back(bits);
            addStep({line.AddtoRow, line.AddtoColumn});
        }
    for (int r = 0; r < std::min(totalRows, kBoardIndexSpace); ++r) {
        BoardBits row;
        row.rows[static_cast<size_t>(r)] = cells_.rows[static_cast<size_t>(r)];
        if (!row.empty()) lines_.push_back(row);
    }
}

BoardBits BoardLines::filledOf(const BoardGrid& grid) const {
    BoardBits filled;
    for (int r = 0; r < kBoardIndexSpace; ++r)
        for (int c = 0; c < kBoardIndexSpace; ++c)
            if (grid.at(r, c) == BoardGrid::Cell::Filled) filled.set(r, c);
    return filled;
}

BoardBits BoardLines::completedLines(const BoardBits& filled, int& lineCount) const {
    BoardBits cleared;
    lineCount = 0;
    // A cell where two completed lines cross appears once in the union, though both lines are
    // counted.
    for (const BoardBits& line : lines_)
        if (filled.contains(line)) {
            cleared |= line;
            ++lineCount;
        }
    return cleared;
}

// Shifting a row right by d.columnId moves column c + d.columnId to bit c, so the AND keeps the
// corner columns where every cell is empty. For empty columns 1 and 2 (0110) and a piece two wide,
// 0110 & 0011 = 0010: only corner column 1 fits. Zeros shifted in rule out overhang on the right.
// The caller must keep cornerRow + height within the index space, as the rows are indexed
// unchecked.
uint16_t BoardLines::cornerColumns(const BoardBits& empty, const ShapeBits& shape,
                                   int cornerRow) const {
    uint16_t valid = kColumnBits;
    for (const BlockShapeDetails& d : shape.cells) {
        valid &= static_cast<uint16_t>(empty.rows[static_cast<size_t>(cornerRow + d.rowID)] >>
                                       d.columnId);
        if (!valid) break;
    }
    return valid;
}

bool BoardLines::fitsAnywhere(const BoardBits& filled, const ShapeBits& shape) const {
    BoardBits empty = cells_;
    empty.remove(filled);
    for (int t = 0; t + shape.height <= kBoardIndexSpace; ++t)
        if (cornerColumns(empty, shape, t)) return true;
    return false;
}

void BoardLines::placements(const BoardBits& filled, const ShapeBits& shape,
                            std::vector<CellAddress>& anchors) const {
    anchors.clear();
    BoardBits empty = cells_;
    empty.remove(filled);
    // `valid &= valid - 1` drops the lowest set bit, so corners come out row by row, left to
    // right. Subtracting the corner offset turns them into anchors: corner column 3 with
    // cornerColumn -1 gives anchor column 4.
    for (int t = 0; t + shape.height <= kBoardIndexSpace; ++t)
        for (uint16_t valid = cornerColumns(empty, shape, t); valid; valid &= valid - 1)
            anchors.push_back({t - shape.cornerRow, std::countr_zero(valid) - shape.cornerColumn});
}

// The offsets must be distinct, since a repeated one would make the count smaller than
// cells.size() and the piece would never fit.
bool BoardLines::fitsAt(const BoardBits& filled, const ShapeBits& shape, CellAddress anchor) const {
    const BoardBits covered = shape.at(anchor);
    // An address off the index space is dropped by `at`, so count what is left.
    return covered.count() == static_cast<int>(shape.cells.size()) && cells_.contains(covered) &&
           !filled.intersects(covered);
}

int BoardLines::isolatedHoles(const BoardBits& filled) const {
    BoardBits empty = cells_;
    empty.remove(filled);
    int holes = 0;
    for (int r = 0; r < kBoardIndexSpace; ++r) {
        // Bit c of `open` is set when some neighbour of column c is empty. With empty columns 0, 1
        // and 3 (01011) and only the steps along the row, the shifts give 00101 and 10110, so
        // `open` is 10111 and column 3 is the one hole.
        uint16_t open = 0;
        for (CellAddress s : steps_) {
            const int nr = r + s.row;
            if (nr < 0 || nr >= kBoardIndexSpace) continue;
            const uint16_t next = empty.rows[static_cast<size_t>(nr)];
            open |= static_cast<uint16_t>(s.column >= 0 ? next >> s.column : next << -s.column);
        }
        holes += std::popcount(
            static_cast<uint16_t>(empty.rows[static_cast<size_t>(r)] & ~open & kColumnBits));
    }
    return holes;
}

}  // namespace Norvane::Kestrune
