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

// The short notice of an achievement just unlocked: its badge and name. The overlay lane
// brings it in, holds it and takes it away; it takes no taps.
class AchievementToast : public platform::Component {
  public:
    static constexpr float kStaySec = 2.2f;

    static constexpr std::string_view kTypeName = "AchievementToast";
    std::string_view typeName() const override { return kTypeName; }
    void readFields(const platform::TemplateFields& fields) override;

    void show(const Achievement& achievement);

  private:
    platform::Handle<platform::Image> badge_, glyph_;
    platform::Handle<platform::Text> name_;
};

}  // namespace Norvane::Kestrune
