#pragma once

#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"

namespace platform {
class Node;
}

namespace Norvane::Kestrune {

// The play screen's answers to a good move, none of which changes the rules: a praise word on a
// clear of two lines or more, the points of a clear floating up from its lines, a combo count
// when clears come on consecutive moves, a celebration when a clear empties the board, and the
// moment a game first passes its mode's best score. The notices go through the overlay lane,
// which keeps them off the header and the tray.
class PlayFeedback : public platform::Component {
  public:
    static constexpr std::string_view kTypeName = "PlayFeedback";
    std::string_view typeName() const override { return kTypeName; }
    // Fields: "zone" (where the points float), "particles" (where bursts play), "header" and "tray"
    // (the regions notices keep off), the templates "praise", "points", "combo", "boardClear",
    // "boardClearBurst" and "newBest", the localization keys "praiseKeys" (for 2, 3, 4 and 5 or
    // more lines), and the sounds "newBestSound" and "boardClearSound".
    void readFields(const platform::TemplateFields& fields) override;
    void start() override;

    // A clear of `lines` lines worth `points`, centred at `canvasCentre` (canvas units), on the
    // `streak`th consecutive move that cleared (a count from 2 on is shown).
    void showClear(int lines, int points, platform::Vec2 canvasCentre, int streak = 1);
    // A clear has left the board empty; the board's middle is at `canvasCentre`.
    void showBoardClear(platform::Vec2 canvasCentre);
    // The game has just passed the mode's best score for the first time.
    void showNewBest();

    // The praise key for a clear of `lines` lines: "" below two.
    std::string praiseKey(int lines) const;

  private:
    // A copy of `templatePath` in the zone, or nullptr; at `canvasPos` when given, else where
    // the template places it.
    platform::Node* spawn(const std::string& templatePath, const platform::Vec2* canvasPos);
    // Pops `node` in to `scale`, holds it, then lets it rise by `riseUnits` and fade out; it is
    // destroyed at the end.
    void popRiseAndFade(platform::Node& node, float holdSec, float riseUnits, float scale = 1.f);

    // Posts a copy of `templatePath` to the overlay lane with its text set to `key`'s.
    platform::Node* notice(const std::string& templatePath, const std::string& key,
                           const std::vector<std::string>& args, float holdSec, float scale);

    platform::Handle<platform::Node> zone_, header_, tray_, particles_;
    std::string praiseTemplate_, pointsTemplate_, newBestTemplate_, comboTemplate_,
        boardClearTemplate_;
    std::vector<std::string> praiseKeys_;
    std::string newBestSound_, boardClearSound_, boardClearBurst_;
};

}  // namespace Norvane::Kestrune
