#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace platform {

// The usage record kept beside a prefs file: "usage.jsonl" for the default "prefs.json",
// "<name>.usage.jsonl" for any other; empty for no prefs file.
std::filesystem::path usageRecordFileFor(const std::filesystem::path& prefsFile);

// The local usage record: one JSON object per line, appended to a file in the game's data
// folder. Past its size limit the file is rotated (the previous one is kept as ".1"), so the
// record stays bounded. Nothing is sent anywhere. The player can switch it off.
class UsageRecord {
  public:
    static constexpr std::uintmax_t kMaxBytes = 1024 * 1024;

    explicit UsageRecord(std::filesystem::path file, std::uintmax_t maxBytes = kMaxBytes);
    const std::filesystem::path& file() const { return file_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    // Appends one line. Returns "" when written (or when nothing is to be written: switched
    // off, no data folder), else what went wrong. Never throws.
    std::string append(const nlohmann::json& entry);

  private:
    std::string rotateIfFull(std::uintmax_t size, std::uintmax_t lineBytes);
    std::string appendLine(const std::string& line);
    std::filesystem::path file_;
    std::uintmax_t maxBytes_;
    bool enabled_ = true;
    bool warned_ = false;
};

}  // namespace platform
