#pragma once

#include "platform/scene/component.h"

namespace Norvane::Kestrune {

// A tool: a scene holding it erases every stored preference when it starts.
class DeletAllPrefs : public platform::Component {
  public:
    std::string_view typeName() const override { return "DeletAllPrefs"; }
    void start() override;
};

}  // namespace Norvane::Kestrune
