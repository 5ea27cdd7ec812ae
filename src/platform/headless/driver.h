#pragma once

#include <functional>
#include <istream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/math.h"

namespace platform {

class FrameCapture;

// Reads driver commands (one per line, '#' comments) and runs them against the live game on a
// manual clock. Queries print exactly one JSON line; a command that cannot be carried out
// prints {"error": "..."} and the run goes on.
class Driver {
  public:
    using Args = std::vector<std::string>;
    // A command's handler returns "" on success or an error message.
    using Command = std::function<std::string(const Args& args, std::ostream& out)>;

    Driver(Vec2 screenSize, FrameCapture& capture);

    // The game adds its own commands (drag, catalogue, doc) and the state it reports.
    void addCommand(const std::string& name, Command command);
    void setStateProvider(std::function<nlohmann::json()> provider) {
        stateProvider_ = std::move(provider);
    }

    // Runs one line; returns false when the line was a failed command.
    bool runLine(const std::string& line, std::ostream& out);
    // Runs every line of `in`; returns the number of failed commands.
    int runAll(std::istream& in, std::ostream& out);
    bool quitRequested() const;

    // Helpers the game's commands use.
    void advanceFrames(int frames);
    // Advances the clock by `seconds` as a window would live through them (the shared frame
    // policy): frames of 1/60 s while anything moves, one step to the next wake time while
    // nothing does. With fixed stepping, frames of 1/60 s throughout.
    void advanceTime(double seconds);
    void setFixedStepping(bool fixed) { fixedStepping_ = fixed; }
    // Checks every sleep: the frame drawn when the loop falls asleep must be the one drawn just
    // before it wakes. What broke the rule is kept until taken.
    void setCheckSleeps(bool check) { checkSleeps_ = check; }
    std::vector<std::string> takeSleepFaults() { return std::exchange(sleepFaults_, {}); }
    void pressAt(Vec2 screen);
    void moveTo(Vec2 screen);
    void releaseAt(Vec2 screen);
    Vec2 pointer() const { return pointer_; }
    static constexpr double kFrameSec = 1.0 / 60.0;
    // The most frames one `wait` or `frames` may advance (a day of game time).
    static constexpr int kMaxFrames = 60 * 60 * 60 * 24;
    // Focus loss (when focused), then quit, then a prefs flush; once.
    void leave();

  private:
    std::string screenPointOfNode(const std::string& path, Vec2& out) const;
    void installBuiltins();
    void setFocus(bool hasFocus);
    // One sleep of `sec`, checked when asked.
    void sleepFor(double sec);

    Vec2 screenSize_;
    FrameCapture& capture_;
    std::map<std::string, Command> commands_;
    std::function<nlohmann::json()> stateProvider_;
    Vec2 pointer_{};
    Vec2 pressedAt_{};
    bool quit_ = false;
    bool left_ = false;
    bool hasFocus_ = true;
    bool fixedStepping_ = false;
    bool checkSleeps_ = false;
    std::unique_ptr<FrameCapture> sleepCapture_;
    std::vector<std::string> sleepFaults_;
};

}  // namespace platform
