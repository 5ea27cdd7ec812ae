#pragma once

#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "records/daily_book.h"

namespace platform {
class Node;
class Text;
}  // namespace platform

namespace Norvane::Kestrune {

// The daily challenge's calendar: each day of a month with its score, the best day and the
// current streak, today's code, and the button that plays today's deal (practice once the
// day's score stands). Browses back and forth by month; mirrored for right-to-left texts.
class DailyScreen : public platform::Component {
  public:
    static constexpr int kCells = 42;

    platform::Handle<platform::Node> days;
    platform::Handle<platform::Text> txtMonth;
    platform::Handle<platform::Text> txtStreak;
    platform::Handle<platform::Text> txtBest;
    platform::Handle<platform::Text> txtToday;
    platform::Handle<platform::Text> txtPlayLabel;

    static constexpr std::string_view kTypeName = "DailyScreen";
    std::string_view typeName() const override { return kTypeName; }
    void readFields(const platform::TemplateFields& fields) override;
    void start() override;
    bool callHandler(std::string_view name) override;

    // The month shown (year and month; the day is 1).
    const LocalDate& shownMonth() const { return month_; }
    void showMonth(LocalDate month);

  private:
    LocalDate month_;
};

}  // namespace Norvane::Kestrune
