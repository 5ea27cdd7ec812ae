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
// A row built from `templatePath` under `rows`, at local y; nullptr (logged) when it fails.
platform::Node* addRow(platform::Node& rows, const std::string& templatePath, float y);

}  // namespace Norvane::Kestrune
