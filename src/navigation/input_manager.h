#pragma once

#include <functional>
#include <string>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "platform/time/routine.h"

namespace Norvane::Kestrune {

// The touch gate: every button handler asks it first, and a successful ask shuts all UI input
// for a moment so a double tap or a tap during a transition cannot fire twice. Also raises the
// raw touch and back-key events.
class InputManager : public platform::Component {
  public:
    static platform::Handle<InputManager> instance;
    static bool isTouchAvailable;
    static std::function<void(platform::Vec2)> OnTouchDownEvent;
    static std::function<void(platform::Vec2)> OnTouchUpEvent;
    static std::function<void()> OnBackButtonPressedEvent;

    std::string ClickSound = "click";

    static constexpr std::string_view kTypeName = "InputManager";
    std::string_view typeName() const override { return kTypeName; }
    void readFields(const platform::TemplateFields& fields) override;
    void awake() override;
    void onDestroy() override;
    void update(float dtSec) override;

    // Answers whether input is open; when it is and `disableOnAvailable`, shuts it for `delay` s.
    bool canInput(float delay = 0.5f, bool disableOnAvailable = true);
    // Shuts input now and reopens it `delay` s from now, replacing any pending reopening.
    void DisableTouchForDelay(float delay);
    void EnableTouch();
    platform::Routine EnbaleTouchAfterDelay(float delay);
    // The click of dialog buttons, when sound is on.
    void AddButtonTouchEffect();

  private:
    void shut(float delay);
};

}  // namespace Norvane::Kestrune
