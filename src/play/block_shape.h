#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/block_shape_details.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace platform {
class Node;
}

namespace Norvane::Kestrune {

// The ten piece colours.
enum class BlockColorName {
    color01 = 0,
    color02,
    color03,
    color04,
    color05,
    color06,
    color07,
    color08,
    color09,
    color10,
};

std::string_view blockColorNameText(BlockColorName name);
std::optional<BlockColorName> blockColorNameFromText(std::string_view text);

// One colour entry: the hint colour, the tint of piece and board cells, the cell sprite and the
// particle burst played when a cell of this sprite is cleared.
struct colorData {
    BlockColorName blockColorName = BlockColorName::color01;
    platform::Color color;
    platform::Color SpriteColor;
    std::string Sprite;
    std::string Particle;
};

// A piece's shape and the look it lands with.
struct BlockShape {
    int blockID = 0;
    int totalBlocks = 0;
    int totalRows = 0;
    int totalColumns = 0;
    std::vector<BlockShapeDetails> objectBlocksids;
    platform::Color blockColor;                       // the hint colour
    platform::Color blockSpriteColor;                 // given to board cells on placement
    std::string blockSprite;                          // given to board cells on placement
    std::string blockPS;                              // particle template of the colour
    platform::Handle<platform::Node> ColliderObject;  // the reference point
};

}  // namespace Norvane::Kestrune
