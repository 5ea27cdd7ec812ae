#pragma once

#include "platform/gfx/raster.h"

namespace platform {

// The game's own icon: a small board of glossy blocks on a rounded navy tile. The installed
// desktop icons and the window icon are both painted by this, so they always match.
Raster paintAppIcon(int sidePx);

}  // namespace platform
