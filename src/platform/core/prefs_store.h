#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>

namespace platform {

// The game's persistent preferences: integers and texts by key, held in memory and written
// as one JSON object ({"LaunchCount": 3, "GameData": "<?xml ..."}). Writes replace the file
// atomically, and a file that cannot be read as prefs is moved aside rather than lost.
class PrefsStore {
  public:
    // An empty path keeps the prefs in memory only; nothing is ever written.
    explicit PrefsStore(std::filesystem::path file);

    // Replaces the contents with the file's. A missing file is a fresh start; a file that is
    // not a JSON object (a syntax error, a number out of range, nesting deeper than a flat
    // object needs) is renamed to "<file>.corrupt-<YYYYMMDD-HHMMSS>[-N]" and the store
    // starts empty; values that are neither int32 integers nor texts are dropped. Each of
    // these is logged.
    void load();

    // The integer under key; defaultValue when there is none or it is a text.
    int getInt(const std::string& key, int defaultValue = 0) const;
    void setInt(const std::string& key, int value);
    // The text under key; defaultValue when there is none or it is an integer.
    std::string getString(const std::string& key, const std::string& defaultValue = "") const;
    void setString(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);
    void deleteAll();

    // True when something changed since the last successful write.
    bool dirty() const { return dirty_; }

    // Writes the file now when dirty: to "<file>.tmp", synced, then renamed over the file
    // with the old file's permissions. A symlink is followed: the file it names is replaced.
    // A failed write is logged, leaves the file on disk untouched and keeps the store dirty
    // so the next flush tries again.
    void flush();
    void save() { flush(); }
    // How many times the file was written; a storage that must be synced after a write
    // (the browser's) watches it.
    uint64_t writeCount() const { return writes_; }

    // The whole store as one JSON object (ints as numbers, texts as strings).
    nlohmann::json toJson() const;
    const std::filesystem::path& file() const { return file_; }

  private:
    using Value = std::variant<int, std::string>;

    // Stores value under key, marking the store dirty only when that changes anything.
    void put(const std::string& key, Value value);
    // Renames an unusable file out of the way so it is kept for inspection.
    void moveAside(const std::string& reason);
    // Logs a write failure unless it repeats the last one (flush may be retried each frame).
    void reportWriteFailure(const std::string& message);

    std::filesystem::path file_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
    // Set when the file on disk could not be read or moved aside: writing over it would
    // destroy what it holds, so this run keeps its prefs in memory.
    bool writeBlocked_ = false;
    std::string lastWriteError_;
    uint64_t writes_ = 0;
};

}  // namespace platform
