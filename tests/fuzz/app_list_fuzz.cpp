// Fuzz target for the two readers of the share and cross-promotion code: any bytes as the
// cross-promotion list and as the desktop's user-dirs.dirs file.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/services/xdg_dirs.h"
#include "services/app_parse_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Norvane::Plus::AppParseManager list(text);
    for (const auto& app : list.GetAppList())
        if (!app || !app->IsValid()) __builtin_trap();  // only valid apps are kept
    const std::string dir = platform::picturesDirFromUserDirs(text, "/home/p");
    if (!dir.empty() && dir[0] != '/') __builtin_trap();  // only absolute folders come out
    return 0;
}
