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
// clear of two lines or more, the points of a clear floating up from its lines, and the moment
// a game first passes its mode's best score.
class PlayFeedback : public platform::Component {
  public:
    static constexpr std::string_view kTypeName = "PlayFeedback";
    std::string_view typeName() const override { return kTypeName; }
    // Fields: "zone" (where the effects are shown), the templates "praise", "points" and
    // "newBest", the localization keys "praiseKeys" (for 2, 3, 4 and 5 or more lines), and the
    // sound "newBestSound".
    void readFields(const platform::TemplateFields& fields) override;

    // A clear of `lines` lines worth `points`, centred at `canvasCentre` (canvas units).
    void showClear(int lines, int points, platform::Vec2 canvasCentre);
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

    platform::Handle<platform::Node> zone_;
    std::string praiseTemplate_, pointsTemplate_, newBestTemplate_;
    std::vector<std::string> praiseKeys_;
    std::string newBestSound_;
};

}  // namespace Norvane::Kestrune
