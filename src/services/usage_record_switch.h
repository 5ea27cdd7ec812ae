#pragma once

#include "appearance/toggle_button.h"

namespace Norvane::Plus {

// The settings panel's usage-record switch (on = events are written to the local usage
// record in the game's data folder). The choice is kept in the prefs ("usageRecordOff").
class UsageRecordSwitch : public Norvane::Kestrune::ToggleButton {
  public:
    static constexpr const char* kPrefKey = "usageRecordOff";

    static constexpr std::string_view kTypeName = "UsageRecordSwitch";
    std::string_view typeName() const override { return kTypeName; }
    void onEnable() override;
    void OnToggleStatusChanged(bool status) override;

    // The stored choice: true unless the player switched the record off.
    static bool isRecordOn();
    // Stores the choice and applies it to the record at once.
    static void setRecordOn(bool on);
};

}  // namespace Norvane::Plus
