#pragma once

#include <string>

#include "platform/core/object.h"
#include "platform/scene/component.h"

namespace Norvane::Kestrune {

// The achievements screen: every achievement with its badge, its condition, and the day it was
// unlocked or a lock.
class AchievementsScreen : public platform::Component {
  public:
    static constexpr std::string_view kTypeName = "AchievementsScreen";
    std::string_view typeName() const override { return kTypeName; }
    void readFields(const platform::TemplateFields& fields) override;
    void start() override;
    bool callHandler(std::string_view name) override;

    void Refresh();
    void OnCloseButtonPressed();

  private:
    platform::Handle<platform::Node> rows_, count_;
    std::string rowTemplate_;
};

}  // namespace Norvane::Kestrune
