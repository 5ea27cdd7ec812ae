// Build-time tool: paints the game's icon into the hicolor layout under the folder given,
// as OUT/hicolor/NxN/apps/NAME.png for every size installed.
#include <filesystem>
#include <iostream>
#include <string>

#include "platform/gfx/app_icon.h"
#include "platform/render/frame_capture.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_icons OUT_DIR ICON_NAME\n";
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const std::string name = argv[2];
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string dim = std::to_string(size) + "x" + std::to_string(size);
        const auto dir = out / "hicolor" / dim / "apps";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        const auto file = dir / (name + ".png");
        const std::string error =
            platform::savePngFile(platform::paintAppIcon(size), file.string());
        if (!error.empty()) {
            std::cerr << "make_icons: " << file.string() << ": " << error << "\n";
            return 1;
        }
    }
    return 0;
}
