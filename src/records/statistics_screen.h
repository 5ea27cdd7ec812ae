#pragma once

#include <optional>
#include <string>

#include "board/game_mode.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"

namespace Norvane::Kestrune {

class ScoreChart;

// The statistics screen: the figures of one mode or of all (games, best, average, median,
// lines, best clear, play time, streaks) and the chart of the last 50 scores.
class StatisticsScreen : public platform::Component {
  public:
    static constexpr size_t kChartGames = 50;

    static constexpr std::string_view kTypeName = "StatisticsScreen";
    std::string_view typeName() const override { return kTypeName; }
    void readFields(const platform::TemplateFields& fields) override;
    void start() override;
    bool callHandler(std::string_view name) override;

    // nothing: every mode together.
    void ShowMode(std::optional<GameMode> mode);

    void OnCloseButtonPressed();
    void OnTabAllPressed();
    void OnTabClassicPressed();
    void OnTabTimerPressed();
    void OnTabHexaPressed();
    void OnTabBombPressed();
    void OnTabPlusPressed();

  private:
    void tab(std::optional<GameMode> mode);
    platform::Handle<platform::Node> tabs_, tiles_, chartBest_, chartEmpty_;
    platform::Handle<ScoreChart> chart_;
    bool shown_ = false;
};

}  // namespace Norvane::Kestrune
