/*
 * Loads files below one data directory, as parsed JSON or as raw text, and works out where that
 * directory is. json remembers each outcome by path, while text reads the disk on every call.
 * Pointers from json stay valid while the Resources object lives, because a std::map does not move
 * its entries and none are erased here.
 */
#include "platform/resources/resources.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/core/json_reader.h"
#include "platform/core/log.h"

#ifndef KESTRUNE_INSTALLED_DATA
#define KESTRUNE_INSTALLED_DATA "../share/kestrune"
#endif

namespace platform {

Resources::Resources(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {}

std::filesystem::path Resources::fileFor(const std::string& path) const {
    return dataDir_ / (path + ".json");
}

bool Resources::exists(const std::string& path) const {
    // The error_code overload makes a filesystem error read as false instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(fileFor(path), ec);
}

const nlohmann::json* Resources::json(const std::string& path) {
    auto it = cache_.find(path);
    if (it != cache_.end()) return it->second ? &*it->second : nullptr;
    std::optional<nlohmann::json> parsed;
    auto file = fileFor(path);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        logError("resource not found: " + path + " (" + file.string() + ")");
    } else {
        std::ostringstream bytes;
        bytes << in.rdbuf();
        JsonReadResult read = readJson(bytes.str());
        if (read.value)
            parsed = std::move(read.value);
        else
            logError("resource " + file.string() + " is not valid JSON: " + read.error);
    }
    // A failure is stored as an empty optional, so a file that appears later is not picked up.
    auto [pos, _] = cache_.emplace(path, std::move(parsed));
    return pos->second ? &*pos->second : nullptr;
}

std::optional<std::string> Resources::text(const std::string& relativeFile) {
    auto file = dataDir_ / relativeFile;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        logError("resource not found: " + file.string());
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::filesystem::path defaultDataDir() {
    // An installed game reads the data installed with it; a game run from its build tree reads
    // the source tree's data.
    std::error_code ec;
    char buf[4096];
    // readlink writes no terminator, so one byte is kept back for it.
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n > 0) {
        buf[n] = 0;
        auto exeDir = std::filesystem::path(buf).parent_path();
        // A folder counts only if it holds sprites.json. An absolute KESTRUNE_INSTALLED_DATA
        // replaces exeDir in the join.
        for (auto candidate : {exeDir / KESTRUNE_INSTALLED_DATA, exeDir / "data"})
            if (std::filesystem::is_regular_file(candidate / "sprites.json", ec))
                return candidate.lexically_normal();
    }
    return KESTRUNE_DATA_DIR;
}

}  // namespace platform
