#include "platform/gfx/app_icon.h"

#include <gtest/gtest.h>

#include "platform/core/journal.h"
#include "platform/core/log.h"

namespace {

using platform::alphaOf;
using platform::Raster;

int red(uint32_t p) {
    return (p >> 16) & 0xFF;
}
int blue(uint32_t p) {
    return p & 0xFF;
}

// The icon is painted at every installed size without a painting failure (which would leave a
// warning and a magenta stand-in): a transparent margin from 32 px up, the tile behind it, the
// red block top left, the empty slot in the middle and the blue column on the right.
TEST(AppIcon, EverySizeShowsTheBoard) {
    platform::setLogEchoToStderr(false);
    platform::journal().take();
    for (int side : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        SCOPED_TRACE(side);
        Raster icon = platform::paintAppIcon(side);
        ASSERT_EQ(icon.width, side);
        ASSERT_EQ(icon.height, side);
        if (side >= 32) {
            EXPECT_EQ(alphaOf(icon.at(0, 0)), 0);
        }
        EXPECT_EQ(alphaOf(icon.at(side / 2, side / 12 + 1)), 255);  // the tile
        const int cell = side * 76 / 100 / 3;
        const int first = side / 2 - cell;  // centre of the top-left block
        uint32_t topLeft = icon.at(first, first), centre = icon.at(side / 2, side / 2),
                 right = icon.at(side / 2 + cell, side / 2);
        EXPECT_GT(red(topLeft), 150) << std::hex << topLeft;
        EXPECT_LT(red(centre) + blue(centre), 120) << std::hex << centre;
        EXPECT_GT(blue(right), 150) << std::hex << right;
    }
    EXPECT_EQ(platform::journal().take().dump().find("warning"), std::string::npos);
    EXPECT_EQ(platform::paintAppIcon(0).width, 0);
    platform::setLogEchoToStderr(true);
}

}  // namespace
