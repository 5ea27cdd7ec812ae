#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "board/game_mode.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "platform/templates/handlers.h"

namespace platform {
class Text;
}

namespace Norvane::Kestrune {

// The game-over screen: the final score, the best score of the mode and the reason, with the
// buttons home, retry, close, share and leaderboard. Opening it discards the stored game.
class GameOver : public platform::Component {
  public:
    platform::Handle<platform::Text> txtScore;
    platform::Handle<platform::Text> txtBestScore;
    platform::Handle<platform::Text> txtGameOverReason;
    platform::Handle<platform::Text> txtDealVerdict;
    GameMode mode = GameMode::classic;
    // The number the records gave the finished game, when they recorded it.
    std::optional<uint64_t> recordedGame;

    static constexpr std::string_view kTypeName = "GameOver";
    std::string_view typeName() const override { return kTypeName; }
    void readFields(const platform::TemplateFields& fields) override;
    void onEnable() override;
    void start() override;
    bool callHandler(std::string_view name) override;

    void setScore(GameMode GamePlayMode, int score, int bestScore, const std::string& reason);
    // The line under the best score that says how a game without room ended; empty hides it.
    void setDealVerdict(const std::string& verdict);
    // Shows the "new best score" ribbon ("Panel/NewBest") when the game beat its mode's best.
    void showNewBest(bool beatBest);
    void OnHomeButtonPressed();
    void OnRetryButtonPressed();
    void OnCloseButtonPressed();
    void OnShareButtonPressed();
    void OnLeaderboardButtonPressed();

  private:
};

}  // namespace Norvane::Kestrune
