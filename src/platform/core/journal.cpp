/*
 * Collects entries in memory until take() moves them out or recording is switched off. Callers
 * share one instance through journal(), and the list has no lock, so calls must not overlap
 * between threads.
 */
#include "platform/core/journal.h"

namespace platform {

void Journal::record(std::string_view kind, nlohmann::json fields) {
    if (!keep_) return;
    nlohmann::json entry = nlohmann::json::object();
    entry["t"] = nowSec_;
    entry["kind"] = std::string(kind);
    if (fields.is_object()) {
        // Fields are written after the stamps, so a field named "t" or "kind" replaces the stamp.
        for (auto& [key, value] : fields.items()) entry[key] = value;
    }
    entries_.push_back(std::move(entry));
    // A long headless run that never reads the journal stays within a few megabytes.
    if (entries_.size() > kMaxEntries)
        entries_.erase(entries_.begin(), entries_.begin() + kMaxEntries / 2);
}

void Journal::setKeeping(bool keep) {
    keep_ = keep;
    if (!keep) {
        entries_.clear();
        entries_.shrink_to_fit();
    }
}

nlohmann::json Journal::take() {
    nlohmann::json out = nlohmann::json::array();
    for (auto& e : entries_) out.push_back(std::move(e));
    entries_.clear();
    return out;
}

Journal& journal() {
    static Journal instance;
    return instance;
}

}  // namespace platform
