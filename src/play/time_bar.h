#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"

namespace platform {
class Text;
}

namespace Norvane::Kestrune {

// The running of timer mode's bar, on the timer panel: one even-paced animation of the bar's
// width down to nothing, which can be paused and resumed, and the clock beside the bar. The
// play controller decides what the width means; this component only moves it.
class TimeBar : public platform::Component {
  public:
    enum class State { Stopped, Running, Paused };

    platform::Handle<platform::Text> clock;

    static constexpr std::string_view kTypeName = "TimeBar";
    std::string_view typeName() const override { return kTypeName; }
    void readFields(const platform::TemplateFields& fields) override;

    // Stops any running bar, then moves the width from `fromWidth` to 0 over `seconds` of game
    // time at an even pace, calling `onProgress` with every width and `onEnd` once at the end.
    void run(float fromWidth, float seconds, std::function<void(float)> onProgress,
             std::function<void()> onEnd);
    void stop();
    // Holds the bar where it is (its width and its elapsed time); nothing when it is stopped.
    void pause();
    void resume();
    State state() const { return state_; }
    void onDestroy() override;

    // The clock shows m:ss, in its warning colour when `warning` is set and in the theme's
    // colour otherwise.
    void showClock(int seconds, bool warning);

  private:
    void setState(State state);

    State state_ = State::Stopped;
    platform::Color calmColor_{1.f, 1.f, 1.f, 1.f};
    bool warning_ = false;
    platform::Color warningColor_{1.f, 0.42f, 0.42f, 1.f};
    // Whether the clock's text is bold while calm (it is always bold while warning).
    bool boldCalm_ = false;
};

}  // namespace Norvane::Kestrune
