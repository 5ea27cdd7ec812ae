#pragma once

#include "platform/scene/component.h"

namespace Norvane::Kestrune {

// The play screen on a screen wider than tall (a phone held sideways, a tablet, a wide window):
// the board on the left, the score, its buttons and the tray on the right, all grown to the
// screen's height. Everything keeps its proportions, so pieces fit the board's cells as in
// portrait. On a portrait screen it changes nothing.
class LandscapeLayout : public platform::Component {
  public:
    static constexpr std::string_view kTypeName = "LandscapeLayout";
    std::string_view typeName() const override { return kTypeName; }
    void awake() override;
};

}  // namespace Norvane::Kestrune
