#pragma once

#include <optional>
#include <vector>

#include "board/cell_address.h"
#include "platform/core/object.h"

namespace platform {
class Node;
class Image;
}  // namespace platform

namespace Norvane::Kestrune {

// What the board shows besides its cells: the ring of the cursor that taps and keys move, and
// the outlines that trace the drop hint, so neither is told by colour alone. The marks are
// child nodes of the board made on first use.
class BoardMarks {
  public:
    // The board node the marks sit on; it owns them.
    void attach(platform::Node& board);
    // Shows the cursor ring on a cell, or hides it.
    void showCursor(std::optional<CellAddress> cell);
    // Outlines these cells (the drop hint); an empty list hides every outline.
    void outline(const std::vector<CellAddress>& cells);

  private:
    platform::Node* mark(platform::Handle<platform::Node>& slot, const char* name, int order);
    platform::Node* cellNode(CellAddress a) const;
    platform::Handle<platform::Node> board_;
    platform::Handle<platform::Node> cursor_;
    std::vector<platform::Handle<platform::Node>> outlines_;
};

}  // namespace Norvane::Kestrune
