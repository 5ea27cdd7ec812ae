#pragma once

#include <string>

#include "platform/scene/component.h"

namespace Norvane::Plus {

// Starts the label service and sends its events: cross-promotion taps, share taps, and the
// report of an event the event service refused.
class LabelAnalyticsManager : public platform::Component {
  public:
    static constexpr std::string_view kTypeName = "LabelAnalyticsManager";
    std::string_view typeName() const override { return kTypeName; }
    void start() override;

    // Writes `name` and `level` to the debug log, each on its own line, and sends the label
    // event `name` with the label `level`.
    static void Event(const std::string& name, const std::string& level);
};

}  // namespace Norvane::Plus
