// Fuzz target for the two readers of the share and cross-promotion code: any bytes as the
// cross-promotion list and as the desktop's user-dirs.dirs file.
//
// Not part of the default build. From the repository root:
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -Isrc \
//       tests/fuzz/app_list_fuzz.cpp src/services/app_info.cpp src/services/app_parse_manager.cpp \
//       src/platform/services/xdg_dirs.cpp -o app_list_fuzz
//   mkdir -p corpus && ./app_list_fuzz corpus -max_len=65536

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
