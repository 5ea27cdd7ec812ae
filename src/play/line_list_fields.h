#pragma once

#include <vector>

#include "board/row_column_data.h"

namespace platform {
class TemplateFields;
}

namespace Norvane::Kestrune {

// Reads a template's list of clearable lines (six numbers each). An entry that is malformed or
// whose walk would not end is logged and skipped; a missing list is empty.
std::vector<RowColumnData> readLineList(const platform::TemplateFields& fields, const char* key);

}  // namespace Norvane::Kestrune
