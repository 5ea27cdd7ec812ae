#include "platform/analytics/usage_record.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/core/file_target.h"
#include "platform/core/log.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

std::string errnoText(int error) {
    return std::generic_category().message(error);
}

}  // namespace

fs::path usageRecordFileFor(const fs::path& prefsFile) {
    if (prefsFile.empty()) return {};
    // The default prefs file keeps the record it always had; any other prefs file in the same
    // folder gets one of its own, so two games never share a record.
    if (prefsFile.filename() == "prefs.json") return prefsFile.parent_path() / "usage.jsonl";
    fs::path name = prefsFile.filename();
    name.replace_extension();
    return prefsFile.parent_path() / (name.string() + ".usage.jsonl");
}

UsageRecord::UsageRecord(fs::path file, std::uintmax_t maxBytes)
    : file_(std::move(file)), maxBytes_(maxBytes) {}

std::string UsageRecord::rotateIfFull(std::uintmax_t size, std::uintmax_t lineBytes) {
    if (size + lineBytes <= maxBytes_) return "";
    fs::path previous = file_;
    previous += ".1";
    std::error_code ec;
    fs::rename(file_, previous, ec);
    return ec ? "could not rotate " + file_.string() + ": " + ec.message() : "";
}

namespace {

// Opened as the prefs are: never through a link, never waiting on a pipe or a device; anything
// but a regular file is refused. Returns the descriptor and the file's size, or what is wrong.
int openRegular(const fs::path& file, off_t& size, std::string& problem) {
    const int fd = ::open(file.c_str(),
                          O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        problem = "could not open " + file.string() + ": " + errnoText(errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        problem = file.string() + " is not a regular file";
        return -1;
    }
    size = st.st_size;
    return fd;
}

}  // namespace

std::string UsageRecord::appendLine(const std::string& line) {
    std::string problem;
    off_t size = 0;
    int fd = openRegular(file_, size, problem);
    if (fd < 0) return problem;
    if (static_cast<std::uintmax_t>(size) + line.size() > maxBytes_) {
        ::close(fd);
        if (std::string rotated = rotateIfFull(static_cast<std::uintmax_t>(size), line.size());
            !rotated.empty())
            return rotated;
        fd = openRegular(file_, size, problem);
        if (fd < 0) return problem;
    }
    // A file left without its last newline (cut short, or not ours) must not swallow the first
    // line written now.
    std::string bytes = line;
    char last = '\n';
    if (size > 0 && ::pread(fd, &last, 1, size - 1) == 1 && last != '\n')
        bytes.insert(bytes.begin(), '\n');
    if (!writeAll(fd, bytes))
        problem = "could not write " + file_.string() + ": " + errnoText(errno);
    ::close(fd);
    return problem;
}

std::string UsageRecord::append(const nlohmann::json& entry) {
    if (!enabled_ || file_.empty()) return "";
    const std::string line =
        entry.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    const std::string problem = appendLine(line);
    if (!problem.empty()) {
        if (!warned_) logWarning("usage record: " + problem + "; the game goes on without it");
        warned_ = true;
        return problem;
    }
    warned_ = false;
    return "";
}

}  // namespace platform
