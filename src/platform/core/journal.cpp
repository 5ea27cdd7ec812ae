#include "platform/core/journal.h"

namespace platform {

void Journal::record(std::string_view kind, nlohmann::json fields) {
    nlohmann::json entry = nlohmann::json::object();
    entry["t"] = nowSec_;
    entry["kind"] = std::string(kind);
    if (fields.is_object()) {
        for (auto& [key, value] : fields.items()) entry[key] = value;
    }
    entries_.push_back(std::move(entry));
    // Keep a long headless run from growing without bound when nobody reads the journal.
    constexpr size_t kMaxEntries = 20000;
    if (entries_.size() > kMaxEntries)
        entries_.erase(entries_.begin(), entries_.begin() + kMaxEntries / 2);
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
