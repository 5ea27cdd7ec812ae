#pragma once

#include <vector>

#include "board/cell_address.h"
#include "platform/core/object.h"

namespace platform {
class Node;
}

namespace Norvane::Kestrune {

class BlockManager;

// The rings over the cells of every line a carried piece would complete, drawn in a layer of
// their own just above the board, so the player sees the clear before letting go. The rings
// are shape, not colour: they read the same in both themes and to every eye.
class LinePreview {
  public:
    static constexpr const char* kLayerName = "LinePreview";
    static constexpr const char* kDarkSprite = "line_preview";
    static constexpr const char* kLightSprite = "line_preview_light";

    // White rings on the dark board, navy ones on the light board.
    void setTheme(bool isDarkTheme) { sprite_ = isDarkTheme ? kDarkSprite : kLightSprite; }

    // Rings `cells` of `board`; the layer is made above `boardNode` on first use.
    void show(platform::Node& boardNode, const BlockManager& board,
              const std::vector<CellAddress>& cells);
    void hide();
    // The cells ringed now.
    const std::vector<CellAddress>& lit() const { return lit_; }

  private:
    platform::Handle<platform::Node> layer_;
    std::vector<CellAddress> lit_;
    const char* sprite_ = kDarkSprite;
};

}  // namespace Norvane::Kestrune
