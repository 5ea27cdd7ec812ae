#pragma once

#include "platform/scene/component.h"
#include "platform/templates/handlers.h"

namespace Norvane::Kestrune {

// "Quit-Confirm-Game": leave the application, or stay.
class QuitconfirmGame : public platform::Component {
  public:
    std::string_view typeName() const override { return "QuitconfirmGame"; }
    bool callHandler(std::string_view name) override;
    void OnOkButtonPressed();
    void OnCloseButtonPressed();
    void QuitGame();
};

// "Quit-Confirm-Play": abandon the running game for the main menu, or go on playing.
class QuitconfirmPlay : public platform::Component {
  public:
    std::string_view typeName() const override { return "QuitconfirmPlay"; }
    // The running game pauses while the dialog is up.
    void onEnable() override;
    void onDisable() override;
    bool callHandler(std::string_view name) override;
    void OnOkButtonPressed();
    void OnCloseButtonPressed();
};

}  // namespace Norvane::Kestrune
