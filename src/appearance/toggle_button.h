#pragma once

#include <string>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/input/pointer_events.h"
#include "platform/scene/component.h"

namespace platform {
class Image;
}

namespace Norvane::Kestrune {

// The slide switch: a knob that travels between the two ends of a track, moved by a tap or by
// a drag. Off is the left end, on the right end. Concrete switches say what a change means.
class ToggleButton : public platform::Component,
                     public platform::PointerDownHandler,
                     public platform::PointerClickHandler,
                     public platform::DragHandler {
  public:
    platform::Handle<platform::Image> btnToggleGraphics;
    platform::Vec2 btnToggleGraphicsPosition{};

    // Fields: "btnToggleGraphics" (the knob), and optionally "onColor" with "offColors" (dark,
    // light): the track then takes the on colour as the knob reaches the on end.
    void readFields(const platform::TemplateFields& fields) override;
    void start() override;
    void update(float dtSec) override;

    void onPointerDown(const platform::PointerEvent& e) override;
    void onPointerClick(const platform::PointerEvent& e) override;
    void onBeginDrag(const platform::PointerEvent& e) override;
    void onDrag(const platform::PointerEvent& e) override;
    void onEndDrag(const platform::PointerEvent& e) override;

    virtual void OnToggleStatusChanged(bool status);

    // The knob's current x relative to its anchors (0 without a knob).
    float knobX() const;
    // Puts the knob at the end for `on` at once, raising nothing.
    void placeKnob(bool on);
    // A tap on the switch: flips it from the knob's present position.
    void tap();
    // A drag released with the knob at its present position.
    void release();

  protected:
    float travel() const;

  private:
    void settle(float targetX, bool status);
    // Colours the track by how far the knob is towards on.
    void paintTrack();
    bool tintsTrack_ = false;
    platform::Color onColor_{};
    platform::Color offColors_[2]{};
    bool dragged_ = false;
};

}  // namespace Norvane::Kestrune
