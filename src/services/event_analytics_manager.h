#pragma once

#include <string>

#include "platform/analytics/analytics_services.h"
#include "platform/scene/component.h"

namespace Norvane::Plus {

// Sets up the event service when it starts: checks its dependencies and, when they are there,
// enables collection, sets the sign-up-method property and the user id. Events are sent
// whether or not this has finished.
class EventAnalyticsManager : public platform::Component {
  public:
    platform::DependencyStatus dependencyStatus = platform::DependencyStatus::UnavailableOther;
    bool eventServiceInitialized = false;

    static constexpr std::string_view kTypeName = "EventAnalyticsManager";
    std::string_view typeName() const override { return kTypeName; }
    void start() override;

    // The identifier of this installation (a random one kept in the prefs); asked a second
    // time when the first ask fails.
    static std::string GetDeviceID();

  private:
    void onDependencies(platform::DependencyStatus status);
};

}  // namespace Norvane::Plus
