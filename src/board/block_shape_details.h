#pragma once

namespace Norvane::Kestrune {

// One cell of a piece: its offset in rows (down) and columns (right) from the piece's anchor
// cell. A piece dropped with its anchor on (r, c) covers (r + rowID, c + columnId).
struct BlockShapeDetails {
    int rowID = 0;
    int columnId = 0;
    bool operator==(const BlockShapeDetails&) const = default;
};

}  // namespace Norvane::Kestrune
