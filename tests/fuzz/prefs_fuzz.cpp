// Fuzz target for the prefs reader: any bytes as the prefs file go through loading (moving a
// bad file aside included), every kind of read, a change and a write, and a second load of
// what was written, as a start with a damaged file and the next start would.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/journal.h"
#include "platform/core/log.h"
#include "platform/core/prefs_store.h"

namespace {

const std::filesystem::path& workDir() {
    static const std::filesystem::path dir = [] {
        auto path = std::filesystem::temp_directory_path() /
                    ("kestrune-prefs-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::setLogEchoToStderr(false);
    std::error_code ec;
    // Moved-aside copies pile up otherwise.
    for (const auto& entry : std::filesystem::directory_iterator(workDir(), ec))
        std::filesystem::remove(entry.path(), ec);
    const std::filesystem::path file = workDir() / "prefs.json";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    platform::PrefsStore store(file);
    store.load();
    const nlohmann::json all = store.toJson();
    for (const auto& [key, value] : all.items()) {
        store.getInt(key);
        store.getString(key);
    }
    store.setInt("LaunchCount", store.getInt("LaunchCount") + 1);
    store.setString("GameData", store.getString("GameData") + "x");
    store.flush();

    platform::PrefsStore reread(file);
    reread.load();
    if (reread.getInt("LaunchCount") != store.getInt("LaunchCount")) __builtin_trap();
    if (reread.getString("GameData") != store.getString("GameData")) __builtin_trap();
    platform::journal().clear();
    return 0;
}
