#pragma once

#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

namespace platform {

// The record of every call the game made into the platform (sounds, links, ads, ...) and
// every log line, so a test or the headless driver can see what the game asked for. It holds
// at most kMaxEntries (the oldest go first), and nothing at all when nobody will read it.
class Journal {
  public:
    // Appends {"t": now, "kind": kind, ...fields}.
    static constexpr std::size_t kMaxEntries = 4000;

    void record(std::string_view kind, nlohmann::json fields = nlohmann::json::object());
    // A run with no reader (the window) keeps nothing; tests and the driver keep the entries.
    void setKeeping(bool keep);
    bool keeping() const { return keep_; }
    // Returns the entries since the last take and forgets them.
    nlohmann::json take();
    // Entries still held, without taking them.
    const std::vector<nlohmann::json>& entries() const { return entries_; }
    void clear() { entries_.clear(); }
    // The clock the entries are stamped with (seconds of game time).
    void setTime(double seconds) { nowSec_ = seconds; }

  private:
    std::vector<nlohmann::json> entries_;
    double nowSec_ = 0.0;
    bool keep_ = true;
};

// The run's journal (one per process).
Journal& journal();

}  // namespace platform
