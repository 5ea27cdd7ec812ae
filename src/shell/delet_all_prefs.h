#pragma once

#include "platform/scene/component.h"

namespace Norvane::Kestrune {

// A tool: a scene holding it erases every stored preference when it starts.
class DeletAllPrefs : public platform::Component {
  public:
    static constexpr std::string_view kTypeName = "DeletAllPrefs";
    std::string_view typeName() const override { return kTypeName; }
    void start() override;
};

}  // namespace Norvane::Kestrune
