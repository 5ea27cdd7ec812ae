#pragma once

#include "appearance/toggle_button.h"

namespace Norvane::Plus {

// The settings panel's reminders switch (on = reminders are scheduled when the player leaves).
class RemindersButton : public Norvane::Kestrune::ToggleButton {
  public:
    std::string_view typeName() const override { return "RemindersButton"; }
    void onEnable() override;
    void OnToggleStatusChanged(bool status) override;
};

}  // namespace Norvane::Plus
