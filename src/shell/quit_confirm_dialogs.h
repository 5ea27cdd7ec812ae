#pragma once

#include "platform/scene/component.h"
#include "platform/templates/handlers.h"

namespace Norvane::Kestrune {

// "Quit-Confirm-Game": leave the application, or stay.
class QuitconfirmGame : public platform::Component {
  public:
    static constexpr std::string_view kTypeName = "QuitconfirmGame";
    std::string_view typeName() const override { return kTypeName; }
    bool callHandler(std::string_view name) override;
    void OnOkButtonPressed();
    void OnCloseButtonPressed();
    void QuitGame();
};

// "Quit-Confirm-Play": abandon the running game for the main menu, or go on playing.
class QuitconfirmPlay : public platform::Component {
  public:
    static constexpr std::string_view kTypeName = "QuitconfirmPlay";
    std::string_view typeName() const override { return kTypeName; }
    // The running game pauses while the dialog is up.
    void onEnable() override;
    void onDisable() override;
    bool callHandler(std::string_view name) override;
    void OnOkButtonPressed();
    void OnCloseButtonPressed();
};

}  // namespace Norvane::Kestrune
