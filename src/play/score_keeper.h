#pragma once

#include <string>
#include <vector>

#include "board/game_mode.h"
#include "platform/core/object.h"
#include "platform/time/routine.h"
#include "platform/time/routine_handle.h"

namespace platform {
class Component;
class Text;
}  // namespace platform

namespace Norvane::Kestrune {

// The score of the running game and the best score of its mode: their preference keys, the two
// texts that show them, and the count-up an award plays. The score is set in one way (resume,
// undo, a new game) and added to in one way (awards); nothing else writes it.
// Methods in score_keeper.cpp.
class ScoreKeeper {
  public:
    // `owner` runs the count-ups and stops them; it owns this keeper, so they die together.
    explicit ScoreKeeper(platform::Component& owner) : owner_(owner) {}

    int score() const { return score_; }
    int best() const { return best_; }
    // True once this game has scored above the best score its mode had when the game began.
    bool beatBest() const { return score_ > bestAtStart_ && score_ > 0; }
    GameMode mode() const { return mode_; }

    // Starts keeping the score of a game in `mode`, shown in the two texts: the best score is
    // read from the preferences and shown.
    void begin(GameMode mode, platform::Handle<platform::Text> scoreText,
               platform::Handle<platform::Text> bestText);
    // Sets the score and shows it at once (resume, undo, a new game). The best score stays.
    void set(int score);
    // Adds an award: the score and "lastscore_" take it now, the text counts up to it, and the
    // best score follows at the end of the count (see countUp). Runs on the owner; each award
    // counts on its own.
    void award(int points);
    // The count-up of one award, as a routine; `award` starts it.
    platform::Routine countUp(int points);
    // Ends every running count-up at once, as its last step would.
    void finishCountUp();

    // The preference keys of a mode.
    static std::string bestScoreKey(GameMode mode);
    static std::string lastScoreKey(GameMode mode);

  private:
    // The last step of a count-up: the text shows the score, the best score takes it when higher.
    void settle();
    void show(int score);
    void showBest();

    platform::Component& owner_;
    GameMode mode_ = GameMode::classic;
    int score_ = 0;
    int best_ = 0;
    int bestAtStart_ = 0;  // the mode's best when this game began
    bool newBestShown_ = false;
    platform::Handle<platform::Text> scoreText_;
    platform::Handle<platform::Text> bestText_;
    // The count-ups started by `award`; those that have ended are dropped at the next award.
    std::vector<platform::RoutineHandle> countUps_;
};

}  // namespace Norvane::Kestrune
