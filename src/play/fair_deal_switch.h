#pragma once

#include "appearance/toggle_button.h"
#include "board/fair_deal.h"

namespace Norvane::Kestrune {

// The settings panels' "Fair deal" switch: on, a fill of the tray that would leave no
// placement is drawn again. Off by default; the choice is kept in the prefs ("FairDeal") and
// the next fill of the tray follows it.
class FairDealSwitch : public ToggleButton {
  public:
    static constexpr const char* kPrefKey = "FairDeal";

    static constexpr std::string_view kTypeName = "FairDealSwitch";
    std::string_view typeName() const override { return kTypeName; }
    void onEnable() override;
    void OnToggleStatusChanged(bool status) override;

    static bool isOn();
    // The rule the tray deals by: the stored "FairDeal" number (0 off, 1 one piece fits,
    // 2 all three can be placed); any other number counts as off.
    static FairDealRule rule();
    static void setOn(bool on);
};

}  // namespace Norvane::Kestrune
