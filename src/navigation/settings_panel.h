#pragma once

#include "platform/scene/component.h"

namespace Norvane::Kestrune {

// The settings menu panel that lives inside the main menu and the play screen. It opens over
// them and pushes itself onto the screen stack; closing animates it away and leaves it in place.
class SettingsPanel : public platform::Component {
  public:
    static constexpr std::string_view kTypeName = "SettingsPanel";
    std::string_view typeName() const override { return kTypeName; }
    // Closes the menu (the panel stays in its screen).
    virtual void CloseMenu();
};

}  // namespace Norvane::Kestrune
