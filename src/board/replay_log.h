#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Norvane::Kestrune {

// One thing the player did in a game, as a replay shows it again.
struct ReplayStep {
    enum class Kind { place = 0, trash = 1, undo = 2 };
    Kind kind = Kind::place;
    int slot = 0;  // tray slot 0 to 2 (place, trash)
    int row = 0;   // the anchor cell of a placed piece
    int column = 0;
    // Played time since the step before, in quarter seconds: coarse, but enough to watch.
    int quarters = 0;
    bool operator==(const ReplayStep&) const = default;
};

// The steps of one game, kept beside its record in a compact text: a placement takes four or
// five characters, so a game of a hundred moves stays near half a kilobyte.
class ReplayLog {
  public:
    static constexpr int kMaxCoordinate = 63;
    static constexpr int kMaxQuarters = 4 * 60 * 10;
    static constexpr size_t kMaxSteps = 20000;

    void add(ReplayStep step);
    void clear() { steps_.clear(); }
    const std::vector<ReplayStep>& steps() const { return steps_; }
    bool empty() const { return steps_.empty(); }

    std::string encode() const;
    // Nothing, with the reason in `why`, for a text that is not a log this game wrote.
    static std::optional<ReplayLog> decode(std::string_view text, std::string& why);

    bool operator==(const ReplayLog&) const = default;

  private:
    std::vector<ReplayStep> steps_;
};

}  // namespace Norvane::Kestrune
