/*
 * Turns a straight-alpha raster into a PNG on disk through libpng's simplified API, returning an
 * empty string on success and a readable reason on failure. One route lets libpng open and write
 * the named file itself. The other encodes into memory, then creates the file exclusively and
 * writes the bytes with POSIX calls, which lets it tell a name in use from other failures.
 */
#include "platform/gfx/png_file.h"

#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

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
    // The stride counts 8-bit channels, not pixels: a 100-pixel row gives 400.
    if (png_image_write_to_file(&image, file.c_str(), 0, raster.pixels.data(),
                                static_cast<png_int_32>(raster.width) * 4, nullptr) == 0) {
        std::string why = image.message;
        png_image_free(&image);
        return "cannot write " + file + ": " + why;
    }
    return "";
}

std::string writeNewPngFile(const Raster& raster, const std::string& file, bool& taken) {
    taken = false;
    if (raster.empty()) return "empty picture";
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(raster.width);
    image.height = static_cast<png_uint_32>(raster.height);
    image.format = PNG_FORMAT_BGRA;
    const png_int_32 stride = static_cast<png_int_32>(raster.width) * 4;
    // Encoded in memory first, so that nothing is created for a picture that cannot be made.
    png_alloc_size_t size = 0;
    // With a null buffer libpng writes no data and only reports the needed size in `size`.
    if (png_image_write_to_memory(&image, nullptr, &size, 0, raster.pixels.data(), stride,
                                  nullptr) == 0) {
        std::string why = image.message;
        png_image_free(&image);
        return "cannot encode " + file + ": " + why;
    }
    std::vector<unsigned char> bytes(size);
    // `size` goes in as the buffer's capacity and comes back as the bytes used, so the write loop
    // below goes by it.
    if (png_image_write_to_memory(&image, bytes.data(), &size, 0, raster.pixels.data(), stride,
                                  nullptr) == 0) {
        std::string why = image.message;
        png_image_free(&image);
        return "cannot encode " + file + ": " + why;
    }
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        taken = errno == EEXIST || errno == ELOOP;
        return "cannot create " + file + ": " + std::generic_category().message(errno);
    }
    size_t written = 0;
    while (written < size) {
        // A write may take only part of the bytes, so the loop resumes where the last one stopped.
        const ssize_t n = ::write(fd, bytes.data() + written, size - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Saved first, because close and unlink may overwrite errno.
            const int error = errno;
            ::close(fd);
            ::unlink(file.c_str());
            return "cannot write " + file + ": " + std::generic_category().message(error);
        }
        written += static_cast<size_t>(n);
    }
    // close can report a delayed write error, so its result counts too.
    if (::close(fd) != 0)
        return "cannot write " + file + ": " + std::generic_category().message(errno);
    return "";
}

}  // namespace platform
