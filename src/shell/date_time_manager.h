#pragma once

#include <optional>
#include <string>

#include "platform/core/object.h"
#include "platform/scene/component.h"

namespace Norvane::Kestrune {

// Records the first and the most recent day the application was opened, and how many whole
// days lay between the previous opening and today.
class DateTimeManager : public platform::Component {
  public:
    static platform::Handle<DateTimeManager> instance;
    int lastOpenedDays = 0;

    static constexpr std::string_view kTypeName = "DateTimeManager";
    std::string_view typeName() const override { return kTypeName; }
    void awake() override;
    void start() override;
    void onDestroy() override;
    void UpdateDateData();

    // A date at midnight in its stored text form, and back (nothing when unreadable).
    static std::string dateText(int year, int month, int day);
    // Days since 1970-01-01 of the date a stored text names.
    static std::optional<long> dayNumber(const std::string& text);
};

}  // namespace Norvane::Kestrune
