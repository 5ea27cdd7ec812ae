#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/pointer_events.h"
#include "platform/scene/component.h"

namespace platform {

// A clickable element. The click runs the named handler of the nearest component that knows it
// (see dispatchHandler), or a callback set in code. Pressing shrinks it a little for feedback.
class Button : public Component,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler {
  public:
    std::string onClick;  // handler name, e.g. "OnPlayClassicButtonPressed"
    // Further handlers run after `onClick`, in order ("alsoOnClick"): one tap that plays the
    // screen's click and hands the picture to the share facility.
    std::vector<std::string> alsoOnClick;
    std::function<void()> onClickCode;  // set by code instead of a handler name
    bool interactable = true;
    float pressedScale = 0.94f;

    static constexpr std::string_view kTypeName = "Button";
    std::string_view typeName() const override { return kTypeName; }
    void readFields(const TemplateFields& fields) override;
    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onPointerClick(const PointerEvent& e) override;
    // Runs the click as the dispatcher would.
    void click();
    // Whether a tap runs the handler of this name.
    bool handles(std::string_view name) const;

  private:
    bool pressed_ = false;
};

// A value in [min, max] shown by a fill child stretched to the value's fraction.
class Slider : public Component {
  public:
    float minValue = 0.f;
    float maxValue = 1.f;
    std::string fillPath;  // child node whose width follows the value
    static constexpr std::string_view kTypeName = "Slider";
    std::string_view typeName() const override { return kTypeName; }
    void readFields(const TemplateFields& fields) override;
    float value() const { return value_; }
    void setValue(float v);

  private:
    void apply();
    float value_ = 1.f;
};

// Lays its active children out in a row or a column; templates use it as
// "VerticalLayoutGroup" or "HorizontalLayoutGroup".
class LayoutGroup : public Component {
  public:
    bool vertical = true;
    float spacing = 0.f;
    float padding = 0.f;
    void readFields(const TemplateFields& fields) override;
    void start() override { layout(); }
    void onEnable() override { layout(); }
    void layout();
};

}  // namespace platform
