#pragma once

#include <cstdint>
#include <deque>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "records/achievements.h"
#include "records/game_end.h"
#include "records/record_book.h"

namespace platform {
class Node;
}

namespace Norvane::Kestrune {

// The application-wide keeper of the records: reads them from the prefs once, records every
// game that reaches its game-over screen, unlocks achievements (during play and at the end)
// with a toast for each, and writes the records back under their own keys.
class RecordKeeper : public platform::Component {
  public:
    static platform::Handle<RecordKeeper> instance;

    // The template of the unlock toast.
    std::string toastTemplate = "Prefabs/Records/AchievementToast";

    static constexpr std::string_view kTypeName = "RecordKeeper";
    std::string_view typeName() const override { return kTypeName; }
    void readFields(const platform::TemplateFields& fields) override;
    void awake() override;
    void onDestroy() override;

    // The one entry point of every game over (no space, bomb, time): adds the finished game,
    // stamped with the local time, to the records and unlocks what it earned. Called once the
    // game-over screen is up. Returns the game as stored.
    const FinishedGame& RecordGameOver(const GameSummary& game, GameEnd reason);
    // The running game after a move: unlocks what it has earned so far.
    void ReportProgress(const GameSummary& game);

    const RecordBook& book() const { return book_; }
    // The number of the last game recorded in this run, if any.
    std::optional<uint64_t> lastRecordedNumber() const { return lastRecorded_; }
    // The mode of the latest game in the records, else classic.
    GameMode lastPlayedMode() const;

    // The driver's `records`: games, totals, leaderboard per mode and achievements.
    nlohmann::json describe() const;

  private:
    void unlockEarned(const AchievementFacts& facts);
    void store();
    void showNextToast();

    RecordBook book_;
    std::optional<uint64_t> lastRecorded_;
    std::deque<const Achievement*> toastQueue_;
    platform::Handle<platform::Node> toast_;
};

}  // namespace Norvane::Kestrune
