#pragma once

#include <string>

namespace platform {
class Node;
}

namespace Norvane::Kestrune {

// Marks the tab named "Tab_<selected>" under `tabs` as chosen and the others as not.
void selectTab(platform::Node* tabs, const std::string& selected);
// Empties a container of built rows at once (they leave the picture this frame).
void clearRows(platform::Node* rows);
// A row built from `templatePath` under `rows`, at local y, mirrored for a right-to-left
// language; nullptr (logged) when it fails.
platform::Node* addRow(platform::Node& rows, const std::string& templatePath, float y);
// Whether the language of the texts now reads right to left.
bool rightToLeftUi();
// Mirrors the children of `parent` across its centre line: x positions and the text
// alignments of start and end change sides. Columns, tabs and rows then read from the right.
void mirrorChildren(platform::Node& parent);

}  // namespace Norvane::Kestrune
