#pragma once

#include <string>

#include "board/game_mode.h"
#include "platform/scene/component.h"
#include "platform/templates/handlers.h"

namespace Norvane::Kestrune {

// The main menu: pushes itself onto the screen stack when it starts, shows its settings panel,
// and launches the modes, each through its introduction the first time it is played.
class MainScreen : public platform::Component {
  public:
    // Game starts recorded so far ("Startimes").
    int eventTimes = 0;

    static constexpr std::string_view kTypeName = "MainScreen";
    std::string_view typeName() const override { return kTypeName; }
    void onEnable() override;
    void start() override;
    bool callHandler(std::string_view name) override;

    void OnPlayClassicButtonPressed();
    void OnPlayTimerButtonPressed();
    void OnPlayHexaButtonPressed();
    // "Play a deal" opens the code entry, "Daily" the challenge's calendar.
    void OnPlayDealButtonPressed();
    void OnDailyButtonPressed();
    void OnPlayBombPressed();
    // Opens the language popup above every screen (no touch gate, no click sound).
    void BtnTrans();
    // Shows the menu's settings panel above every screen; nothing without one.
    void EnableSettingsMenu();
    void DisableSettingsMenu();
    // Records one game start: "Start" and the number of starts before it.
    void NewEvent();

  private:
    // Spawns the play screen when the mode was played before, else its introduction and marks
    // the mode played. True when the play screen was spawned.
    bool playOrIntroduce(const char* playedKey, const char* introScreen);
    void afterLaunch();
};

}  // namespace Norvane::Kestrune
