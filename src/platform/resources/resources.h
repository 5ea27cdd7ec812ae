#pragma once

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace platform {

// Packaged data by path: "UIScreens/GamePlay" is data/UIScreens/GamePlay.json. Parsed files are
// cached; a missing or malformed file is reported once with its path.
class Resources {
  public:
    explicit Resources(std::filesystem::path dataDir);
    const std::filesystem::path& dataDir() const { return dataDir_; }
    // The parsed JSON of "<path>.json", or nullptr (logged) when it is missing or malformed.
    const nlohmann::json* json(const std::string& path);
    // The raw text of a data file (with its extension), or nullopt (logged).
    std::optional<std::string> text(const std::string& relativeFile);
    bool exists(const std::string& path) const;
    // Drops the parsed copy of "<path>.json", so that the next read takes the file as it is now.
    void forget(const std::string& path) { cache_.erase(path); }
    std::filesystem::path fileFor(const std::string& path) const;

  private:
    std::filesystem::path dataDir_;
    std::map<std::string, std::optional<nlohmann::json>> cache_;
};

// Where the data folder is: --data, else next to the executable, else the source tree's.
std::filesystem::path defaultDataDir();

}  // namespace platform
