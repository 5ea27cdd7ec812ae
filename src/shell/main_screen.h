#pragma once

#include "board/game_mode.h"
#include "platform/scene/component.h"
#include "platform/templates/handlers.h"

namespace Norvane::Kestrune {

// The main menu: pushes itself onto the screen stack when it starts and launches the modes.
class MainScreen : public platform::Component {
  public:
    static constexpr std::string_view kTypeName = "MainScreen";
    std::string_view typeName() const override { return kTypeName; }
    void onEnable() override;
    void start() override;
    bool callHandler(std::string_view name) override;

    void OnPlayClassicButtonPressed();
    void OnPlayTimerButtonPressed();
    void OnPlayHexaButtonPressed();
    void OnPlayBombPressed();
    // Opens the language popup above every screen (no touch gate, no click sound).
    void BtnTrans();

  private:
    void launch(GameMode mode);
};

}  // namespace Norvane::Kestrune
