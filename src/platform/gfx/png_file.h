#pragma once

#include <string>

#include "platform/gfx/raster.h"

namespace platform {

// Writes the raster as an 8-bit RGBA PNG (straight alpha, as the raster holds it); "" or what
// went wrong. The desktop's writer: libpng is loaded with Cairo anyway, so the game needs no
// image library of its own for it.
std::string writePngFile(const Raster& raster, const std::string& file);

// Writes the raster as a PNG to a file made for it: created exclusively, never through a link
// or over anything already at the name. Returns "" or what went wrong; `taken` tells that the
// name was in use, so another may be tried.
std::string writeNewPngFile(const Raster& raster, const std::string& file, bool& taken);

}  // namespace platform
