#pragma once

#include <string>

#include "platform/core/object.h"
#include "platform/scene/component.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace Norvane::Kestrune {

struct Achievement;

// The short banner that drops in from the top when an achievement unlocks, stays a moment and
// leaves; it takes no taps and destroys its own node.
class AchievementToast : public platform::Component {
  public:
    static constexpr float kInSec = 0.45f;
    static constexpr float kStaySec = 2.2f;
    static constexpr float kOutSec = 0.35f;
    static constexpr float kShownSec = kInSec + kStaySec + kOutSec;

    static constexpr std::string_view kTypeName = "AchievementToast";
    std::string_view typeName() const override { return kTypeName; }
    void readFields(const platform::TemplateFields& fields) override;

    void show(const Achievement& achievement);

  private:
    platform::Handle<platform::Image> badge_, glyph_;
    platform::Handle<platform::Text> name_;
};

}  // namespace Norvane::Kestrune
