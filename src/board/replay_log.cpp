/*
 * Keeps a game's steps and turns them into text and back. Each step is written as one character
 * for kind and slot, two for the cell if it is a placement, then its waiting time in one or more.
 * There are no separators, so reading and writing must agree on that order. Adding forces values
 * into range, whereas decoding refuses a text that breaks the rules.
 */
#include "board/replay_log.h"

#include <algorithm>

namespace Norvane::Kestrune {

namespace {

// URL-safe, so a log can travel inside a link or a JSON string untouched.
constexpr std::string_view kDigits =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

int valueOf(char c) {
    const size_t at = kDigits.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

char digit(int v) {
    return kDigits[static_cast<size_t>(v)];
}

// Five bits per character, the sixth says another follows.
void putNumber(std::string& out, int v) {
    // The low five bits go first: 100 gives 4 with the follow mark (36, 'k'), then 3 ('D'). Zero
    // still writes one character.
    do {
        const int low = v & 31;
        v >>= 5;
        out += digit(v > 0 ? low | 32 : low);
    } while (v > 0);
}

}  // namespace

void ReplayLog::add(ReplayStep step) {
    step.slot = std::clamp(step.slot, 0, 2);
    step.row = std::clamp(step.row, 0, kMaxCoordinate);
    step.column = std::clamp(step.column, 0, kMaxCoordinate);
    step.quarters = std::clamp(step.quarters, 0, kMaxQuarters);
    // Fields that the text does not carry are zeroed, so a decoded log compares equal to the one
    // encoded. Slot 0 also keeps an undo's first character at 6, the highest decode accepts.
    if (step.kind == ReplayStep::Kind::undo) step.slot = 0;
    if (step.kind != ReplayStep::Kind::place) step.row = step.column = 0;
    // Steps past the limit are dropped silently.
    if (steps_.size() < kMaxSteps) steps_.push_back(step);
}

std::string ReplayLog::encode() const {
    std::string out;
    out.reserve(steps_.size() * 5);
    for (const ReplayStep& s : steps_) {
        // Placements give 0 to 2, trashing 3 to 5, undo 6.
        out += digit(static_cast<int>(s.kind) * 3 + s.slot);
        if (s.kind == ReplayStep::Kind::place) {
            out += digit(s.row);
            out += digit(s.column);
        }
        putNumber(out, s.quarters);
    }
    return out;
}

std::optional<ReplayLog> ReplayLog::decode(std::string_view text, std::string& why) {
    ReplayLog log;
    size_t at = 0;
    // Gives -1 both at the end of the text and for a character outside the alphabet.
    auto next = [&]() { return at < text.size() ? valueOf(text[at++]) : -1; };
    while (at < text.size()) {
        const size_t start = at;
        const int head = next();
        if (head < 0 || head > 6) {
            why = "step " + std::to_string(log.steps_.size() + 1) + " at character " +
                  std::to_string(start) + " has no known kind";
            return std::nullopt;
        }
        ReplayStep step;
        step.kind = static_cast<ReplayStep::Kind>(head / 3);
        step.slot = head % 3;
        if (step.kind == ReplayStep::Kind::place) {
            step.row = next();
            step.column = next();
            if (step.row < 0 || step.column < 0) {
                why = "the placement at character " + std::to_string(start) + " has no cell";
                return std::nullopt;
            }
        }
        int value = 0;
        for (int shift = 0;; shift += 5) {
            const int d = next();
            // Four characters at most, shifts 0 to 15, so the value stays within 20 bits.
            if (d < 0 || shift > 15) {
                why = "the time of step " + std::to_string(log.steps_.size() + 1) +
                      " is cut short or too long";
                return std::nullopt;
            }
            value |= (d & 31) << shift;
            if ((d & 32) == 0) break;
        }
        if (value > kMaxQuarters) {
            why = "step " + std::to_string(log.steps_.size() + 1) + " waits too long";
            return std::nullopt;
        }
        step.quarters = value;
        if (log.steps_.size() >= kMaxSteps) {
            why = "the log has more steps than a game can take";
            return std::nullopt;
        }
        log.steps_.push_back(step);
    }
    return log;
}

}  // namespace Norvane::Kestrune
