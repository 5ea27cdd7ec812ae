#pragma once

#include "platform/scene/component.h"

namespace Norvane::Kestrune {

// The buttons of the first-play introductions and of the screens around the classic tutorial:
// each closes its screen and leads on, into the tutorial or into a game of its mode.
class IntroAndHelpScreen : public platform::Component {
  public:
    static constexpr std::string_view kTypeName = "IntroAndHelpScreen";
    std::string_view typeName() const override { return kTypeName; }
    void onDisable() override;
    bool callHandler(std::string_view name) override;

    // "HexModeIntroScreen": on to the second classic introduction.
    void OnOkClick();
    // "Classic_HelpIntro_2": into the guided game.
    void OnTutorialClick();
    // "Classic_HelpIntro_3": the tutorial done, a classic game.
    void OnhelpComplete();
    void OnBombModeIntroScreen();
    void OnPlusModeIntroScreen();
    void OnTimerModeIntroScreen();
    // "HexaModeIntroScreen": the three line directions shown, a Hexa game.
    void OnHexaModeIntroScreen();
    // Straight into a game in the mode already chosen.
    void OnClickSkip();
};

}  // namespace Norvane::Kestrune
