#pragma once

namespace Norvane::Kestrune {

// A clearable line that is not a row: walked from its start cell by fixed row and column steps
// until the row passes rowLastElement or the column passes columnLastElement.
struct RowColumnData {
    int RowStartIndex = 0;
    int AddtoRow = 0;
    int columnStartIndex = 0;
    int AddtoColumn = 0;
    int rowLastElement = 0;
    int columnLastElement = 0;

    // A walk ends only if every step moves it forward in its row or its column.
    bool advances() const { return AddtoRow > 0 || AddtoColumn > 0; }
};

}  // namespace Norvane::Kestrune
