#include "platform/core/prefs_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <utility>

#include "platform/core/file_target.h"
#include "platform/core/json_reader.h"
#include "platform/core/log.h"
#include "platform/core/utf8.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

std::string errnoText(int error) {
    return std::generic_category().message(error);
}

std::string quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

// Local time as YYYYMMDD-HHMMSS, for naming moved-aside files.
std::string timestampNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return "unknown-time";
    char text[32];
    if (std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local) == 0) return "unknown-time";
    return text;
}

bool pathExists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// A free name beside file for keeping a damaged copy; empty when every candidate is taken.
fs::path asidePathFor(const fs::path& file) {
    const std::string base = file.string() + ".corrupt-" + timestampNow();
    if (!pathExists(base)) return base;
    constexpr int kMaxSuffix = 9999;
    for (int n = 1; n <= kMaxSuffix; ++n) {
        const std::string candidate = base + "-" + std::to_string(n);
        if (!pathExists(candidate)) return candidate;
    }
    return {};
}

// Writes bytes to a new "<target>.tmp", syncs it and renames it over target, so target is always
// either the old file or the new one in full. Returns an empty string or what went wrong.
std::string replaceFileDurably(const fs::path& target, const std::string& bytes) {
    std::error_code ec;
    const fs::path parent = target.parent_path();
    if (!parent.empty()) {
        fs::create_directories(parent, ec);
        if (ec) return "cannot create directory " + quoted(parent) + ": " + ec.message();
    }
    fs::path temp = target;
    temp += ".tmp";
    // Made anew every time, never opened through whatever is at the name: a link planted there
    // must not receive the prefs. One left by a run that was killed mid-write (or planted) is
    // removed first; unlink removes a link itself, never what it names.
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    // 0666 less the umask, as any new file; a replaced file keeps its own mode below.
    int fd = ::open(temp.c_str(), flags, 0666);
    if (fd < 0 && errno == EEXIST && ::unlink(temp.c_str()) == 0)
        fd = ::open(temp.c_str(), flags, 0666);
    if (fd < 0) return "cannot create " + quoted(temp) + ": " + errnoText(errno);
    std::string failure;
    // The new file replaces the old one, so it takes over the old one's permissions (and its
    // group where allowed).
    struct stat existing {};
    const bool hadFile = ::stat(target.c_str(), &existing) == 0;
    if (hadFile) (void)!::fchown(fd, static_cast<uid_t>(-1), existing.st_gid);
    if (hadFile && ::fchmod(fd, existing.st_mode & 07777) != 0) {
        failure = "cannot set the permissions of " + quoted(temp) + ": " + errnoText(errno);
    } else if (!writeAll(fd, bytes)) {
        failure = "cannot write " + quoted(temp) + ": " + errnoText(errno);
    } else if (::fsync(fd) != 0) {
        failure = "cannot sync " + quoted(temp) + ": " + errnoText(errno);
    }
    if (::close(fd) != 0 && failure.empty()) {
        failure = "cannot close " + quoted(temp) + ": " + errnoText(errno);
    }
    if (failure.empty() && std::rename(temp.c_str(), target.c_str()) != 0) {
        failure =
            "cannot rename " + quoted(temp) + " to " + quoted(target) + ": " + errnoText(errno);
    }
    if (!failure.empty()) {
        ::unlink(temp.c_str());  // best effort; never touches target
        return failure;
    }
    // The rename is durable only once the directory entry is synced too.
    const int dirFd =
        ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0 || ::fsync(dirFd) != 0) {
        logWarning("Prefs written to " + quoted(target) +
                   " but its directory could not be synced: " + errnoText(errno));
    }
    if (dirFd >= 0) ::close(dirFd);
    return {};
}

// Valid UTF-8 is the only text a JSON file can hold, so other bytes become U+FFFD on the way
// in; memory and disk then agree. Returns whether text was already valid.
bool makeValidUtf8(std::string& text) {
    // A plain scan: the saved game passes here after every move, and escaping it whole only to
    // learn that it is fine cost more than the rest of the store.
    if (isValidUtf8(text)) return true;
    const std::string replaced =
        nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    text = nlohmann::json::parse(replaced).get<std::string>();
    return false;
}

}  // namespace

PrefsStore::PrefsStore(fs::path file) : file_(std::move(file)) {}

void PrefsStore::load() {
    values_.clear();
    dirty_ = false;
    writeBlocked_ = false;
    lastWriteError_.clear();
    if (file_.empty()) return;

    std::error_code ec;
    const fs::file_status status = fs::status(file_, ec);
    if (status.type() == fs::file_type::not_found) return;  // first run: nothing stored yet
    if (ec || status.type() != fs::file_type::regular) {
        logError("Prefs file " + quoted(file_) + " is not a readable file" +
                 (ec ? ": " + ec.message() : std::string()) +
                 "; starting with empty prefs and leaving it untouched");
        writeBlocked_ = true;
        return;
    }
    std::ifstream in(file_, std::ios::binary);
    std::string content;
    if (in) content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad()) {
        logError("Prefs file " + quoted(file_) + " could not be read: " + errnoText(errno) +
                 "; starting with empty prefs and leaving it untouched");
        writeBlocked_ = true;
        return;
    }

    // Prefs are one flat object; anything nested deeper is damage, not data.
    constexpr int kPrefsMaxDepth = 16;
    JsonReadResult read = readJson(content, kPrefsMaxDepth);
    if (!read.value) {
        moveAside(read.error);
        return;
    }
    const nlohmann::json& root = *read.value;
    if (!root.is_object()) {
        moveAside(std::string("it holds a JSON ") + root.type_name() + ", not an object");
        return;
    }

    for (const auto& [key, value] : root.items()) {
        if (value.is_string()) {
            values_[key] = value.get<std::string>();
            continue;
        }
        if (value.is_number_unsigned()) {
            const auto number = value.get<uint64_t>();
            if (number <= static_cast<uint64_t>(INT_MAX)) {
                values_[key] = static_cast<int>(number);
                continue;
            }
        } else if (value.is_number_integer()) {
            const auto number = value.get<int64_t>();
            if (number >= INT_MIN && number <= INT_MAX) {
                values_[key] = static_cast<int>(number);
                continue;
            }
        }
        std::string shown = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        constexpr size_t kShownMax = 80;
        if (shown.size() > kShownMax) shown = shown.substr(0, kShownMax) + "...";
        logWarning("Prefs key '" + key + "' in " + quoted(file_) + " holds " + shown +
                   ", which is neither a 32-bit integer nor a text; dropped");
    }
}

void PrefsStore::moveAside(const std::string& reason) {
    // Through a symlink the damaged file itself is moved, so the link keeps naming the place
    // the fresh prefs go.
    const fs::path damaged = followSymlinks(file_);
    const fs::path aside = asidePathFor(damaged);
    std::error_code ec;
    if (!aside.empty()) fs::rename(damaged, aside, ec);
    if (aside.empty() || ec) {
        logError("Prefs file " + quoted(file_) + " is unusable (" + reason +
                 ") and could not be moved aside" +
                 (aside.empty() ? std::string() : " to " + quoted(aside) + ": " + ec.message()) +
                 "; starting with empty prefs and leaving it untouched");
        writeBlocked_ = true;
        return;
    }
    logWarning("Prefs file " + quoted(file_) + " is unusable (" + reason + "); moved it to " +
               quoted(aside) + " and starting with empty prefs");
}

int PrefsStore::getInt(const std::string& key, int defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

void PrefsStore::setInt(const std::string& key, int value) {
    put(key, value);
}

std::string PrefsStore::getString(const std::string& key, const std::string& defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : defaultValue;
}

void PrefsStore::setString(const std::string& key, const std::string& value) {
    std::string text = value;
    if (!makeValidUtf8(text)) {
        logWarning("Prefs text for key '" + key +
                   "' is not valid UTF-8; its invalid bytes are stored as U+FFFD");
    }
    put(key, std::move(text));
}

bool PrefsStore::hasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

void PrefsStore::deleteKey(const std::string& key) {
    if (values_.erase(key) != 0) dirty_ = true;
}

void PrefsStore::deleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

void PrefsStore::put(const std::string& key, Value value) {
    const auto it = values_.find(key);
    if (it != values_.end() && it->second == value) return;
    values_[key] = std::move(value);
    dirty_ = true;
}

void PrefsStore::flush() {
    if (!dirty_) return;
    if (file_.empty()) {
        dirty_ = false;  // in-memory store: there is nowhere to write
        return;
    }
    if (writeBlocked_) {
        reportWriteFailure("Prefs not written: " + quoted(file_) +
                           " could not be read or moved aside at start, so it is kept as it "
                           "is; changes stay in memory for this run");
        return;
    }
    // Texts are valid UTF-8 already; the replacing handler only guards odd bytes in keys.
    const std::string text =
        toJson().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    // A symlinked prefs file is written through to the file it names; the link stays.
    const std::string failure = replaceFileDurably(followSymlinks(file_), text);
    if (!failure.empty()) {
        reportWriteFailure("Prefs not written (" + failure +
                           "); changes stay in memory and the write is retried");
        return;
    }
    dirty_ = false;
    ++writes_;
    if (!lastWriteError_.empty()) {
        logInfo("Prefs written to " + quoted(file_) + " again");
        lastWriteError_.clear();
    }
}

void PrefsStore::reportWriteFailure(const std::string& message) {
    if (message == lastWriteError_) return;
    lastWriteError_ = message;
    logError(message);
}

nlohmann::json PrefsStore::toJson() const {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        if (const int* number = std::get_if<int>(&value)) {
            out[key] = *number;
        } else {
            out[key] = std::get<std::string>(value);
        }
    }
    return out;
}

}  // namespace platform
