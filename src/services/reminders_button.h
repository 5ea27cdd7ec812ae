#pragma once

#include "appearance/toggle_button.h"

namespace Norvane::Plus {

// The settings panel's reminders switch (on = reminders are scheduled when the player leaves).
class RemindersButton : public Norvane::Kestrune::ToggleButton {
  public:
    static constexpr std::string_view kTypeName = "RemindersButton";
    std::string_view typeName() const override { return kTypeName; }
    void onEnable() override;
    void OnToggleStatusChanged(bool status) override;
};

}  // namespace Norvane::Plus
