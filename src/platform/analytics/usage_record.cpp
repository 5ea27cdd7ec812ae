/*
 * Appends JSON entries to a size-limited file and reports trouble as text, not as exceptions. Each
 * append first rotates a full file away, then repairs a missing final newline, then writes and
 * flushes the new line.
 */
#include "platform/analytics/usage_record.h"

#include <fstream>
#include <system_error>

#include "platform/core/log.h"

namespace platform {

namespace fs = std::filesystem;

UsageRecord::UsageRecord(fs::path file, std::uintmax_t maxBytes)
    : file_(std::move(file)), maxBytes_(maxBytes) {}

// The new line counts towards the limit: with a limit of 1000, a file of 950 bytes takes a line of
// 50 but is rotated for one of 51. If the size cannot be read, nothing is rotated and the write
// itself decides the outcome.
std::string UsageRecord::rotateIfFull(std::uintmax_t lineBytes) {
    std::error_code ec;
    const std::uintmax_t size = fs::is_regular_file(file_, ec) ? fs::file_size(file_, ec) : 0;
    if (ec || size + lineBytes <= maxBytes_) return "";
    fs::path previous = file_;
    previous += ".1";
    // Replaces an older ".1", so one previous file is kept at most.
    fs::rename(file_, previous, ec);
    return ec ? "could not rotate " + file_.string() + ": " + ec.message() : "";
}

std::string UsageRecord::append(const nlohmann::json& entry) {
    if (!enabled_ || file_.empty()) return "";
    // Invalid UTF-8 is replaced because the default handler would throw; indent -1 keeps the entry
    // on one line.
    const std::string line =
        entry.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::string problem = rotateIfFull(line.size());
    if (problem.empty()) {
        std::error_code ec;
        // A file left without its last newline (cut short, or not ours) must not swallow the
        // first line written now.
        bool needsNewline = false;
        if (fs::is_regular_file(file_, ec) && fs::file_size(file_, ec) > 0 && !ec) {
            std::ifstream in(file_, std::ios::binary);
            in.seekg(-1, std::ios::end);
            char last = '\n';
            needsNewline = in.get(last) && last != '\n';
        }
        std::ofstream out(file_, std::ios::binary | std::ios::app);
        if (out) {
            if (needsNewline) out << '\n';
            out << line;
            // Pushes buffered bytes out now, so that a failed write shows in the stream state
            // tested below.
            out.flush();
        }
        if (!out) problem = "could not write " + file_.string();
    }
    if (!problem.empty()) {
        // Warns once per streak of failures; the next successful append rearms the warning.
        if (!warned_) logWarning("usage record: " + problem + "; the game goes on without it");
        warned_ = true;
        return problem;
    }
    warned_ = false;
    return "";
}

}  // namespace platform
