#pragma once

#include "platform/scene/component.h"
#include "play/game_mode.h"

namespace Norvane::Kestrune {

// The play controller of the play screen.
class GamePlay : public platform::Component {
public:
    // The mode of the game on (or about to be on) the play screen; set by whoever starts it.
    static GameMode GamePlayMode;
    std::string_view typeName() const override { return "GamePlay"; }
};

}  // namespace Norvane::Kestrune
