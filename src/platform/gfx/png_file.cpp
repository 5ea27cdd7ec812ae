#include "platform/gfx/png_file.h"

#include <png.h>

#include <cstring>

namespace platform {

std::string writePngFile(const Raster& raster, const std::string& file) {
    if (raster.empty()) return "empty picture";
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(raster.width);
    image.height = static_cast<png_uint_32>(raster.height);
    // 0xAARRGGBB words lie in memory as B, G, R, A.
    image.format = PNG_FORMAT_BGRA;
    if (png_image_write_to_file(&image, file.c_str(), 0, raster.pixels.data(),
                                static_cast<png_int_32>(raster.width) * 4, nullptr) == 0) {
        std::string why = image.message;
        png_image_free(&image);
        return "cannot write " + file + ": " + why;
    }
    return "";
}

}  // namespace platform
