#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/coach.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"

namespace platform {
class Node;
}

namespace Norvane::Kestrune {

class GamePlay;

// The hint button of the play screen and what it shows: a tap starts the coach's search over
// the pieces left in the tray, spread over frames so that no frame pays more than a few
// milliseconds (a small mark turns on the button meanwhile); then faint numbered ghosts show
// the best placement of every piece, in order. The next drag, move or new game takes them
// away. The tutorial has no hint button.
class CoachHint : public platform::Component {
  public:
    platform::Handle<platform::Node> button;
    platform::Handle<platform::Node> busyMark;
    platform::Handle<platform::Node> ghostZone;
    // The most time a frame gives the search.
    float frameBudgetMs = 3.f;

    static constexpr std::string_view kTypeName = "CoachHint";
    std::string_view typeName() const override { return kTypeName; }
    void readFields(const platform::TemplateFields& fields) override;
    void start() override;
    void update(float dtSec) override;
    bool callHandler(std::string_view name) override;

    void OnHintButtonPressed();
    // The ghosts go and a running search stops.
    void dismiss();
    // A new game: no hints used yet.
    void resetForNewGame();

    // The placements the ghosts show, in order (empty when none show).
    const std::vector<CoachMove>& shown() const { return shown_; }
    bool searching() const { return search_ != nullptr; }
    int hintsThisGame() const { return hints_; }
    // Hints of a game restored from the saved one.
    void setHintsThisGame(int hints) { hints_ = hints; }

  private:
    GamePlay* play() const;
    // The coach for the board as it stands, rebuilt when its cells change.
    const Coach* coach();
    std::optional<CoachState> currentState() const;
    void showGhosts(const std::vector<CoachMove>& moves);
    void clearGhosts();
    void setBusy(bool busy);

    std::unique_ptr<Coach> coach_;
    BoardBits coachCells_;
    std::unique_ptr<CoachSearch> search_;
    // The slot pieces the search was asked about, so a tray that changed meanwhile drops it.
    std::vector<std::string> searchedTray_;
    std::vector<CoachMove> shown_;
    int hints_ = 0;
};

}  // namespace Norvane::Kestrune
