#pragma once

#include "platform/core/object.h"
#include "platform/scene/component.h"

namespace platform {
class Image;
class Node;
}  // namespace platform

namespace Norvane::Kestrune {

// The opening and closing animation of a screen: its content panel slides in from the left with
// a slight overshoot while a backdrop fades in; on closing the panel slides out to the right,
// the backdrop fades out, and the screen destroys itself.
class WindowTransition : public platform::Component {
  public:
    bool doAnimateOnLoad = true;
    bool doAnimateOnDestroy = true;
    bool doFadeInBackLayOnLoad = true;
    bool doFadeOutBacklayOnDestroy = true;
    platform::Handle<platform::Image> BackLay;
    platform::Handle<platform::Node> WindowContent;
    float TransitionDuration = 0.35f;

    static constexpr float kPanelOffset = 600.f;
    static constexpr float kSlideOutSec = 0.5f;
    static constexpr float kBackLayAlpha = 0.7f;
    static constexpr float kDestroyDelaySec = 0.5f;

    static constexpr std::string_view kTypeName = "WindowTransition";
    std::string_view typeName() const override { return kTypeName; }
    void readFields(const platform::TemplateFields& fields) override;

    void OnWindowAdded();
    void OnWindowRemove();
    void OnOpacityUpdate(float Opacity);
    void OnRemoveTransitionComplete();

  private:
    void fade(float from, float to, bool unscaled);
};

}  // namespace Norvane::Kestrune
