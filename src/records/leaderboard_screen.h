#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "board/game_mode.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"

namespace Norvane::Kestrune {

// The leaderboard screen: the ten best games of a mode with their moves and dates, a tab per
// mode, the game just finished highlighted when it made the list, and the way to the
// statistics.
class LeaderboardScreen : public platform::Component {
  public:
    static constexpr std::string_view kTypeName = "LeaderboardScreen";
    std::string_view typeName() const override { return kTypeName; }
    void readFields(const platform::TemplateFields& fields) override;
    void start() override;
    bool callHandler(std::string_view name) override;

    // Shows a mode's list, highlighting the game with that number when it is on it.
    void ShowMode(GameMode mode, std::optional<uint64_t> highlight = std::nullopt);
    GameMode shownMode() const { return mode_; }

    void OnCloseButtonPressed();
    void OnStatisticsButtonPressed();
    void OnTabClassicPressed();
    void OnTabTimerPressed();
    void OnTabHexaPressed();
    void OnTabBombPressed();
    void OnTabPlusPressed();

  private:
    void tab(GameMode mode);
    platform::Handle<platform::Node> rows_, empty_, tabs_;
    std::string rowTemplate_;
    GameMode mode_ = GameMode::classic;
    std::optional<uint64_t> highlight_;
    bool shown_ = false;
};

}  // namespace Norvane::Kestrune
