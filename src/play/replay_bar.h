#pragma once

#include <vector>

#include "platform/core/object.h"
#include "platform/scene/component.h"

namespace platform {
class Node;
class Text;
}  // namespace platform

namespace Norvane::Kestrune {

class GamePlay;

// The controls of a watched game, over the play screen's timer strip: leave, pause or go on,
// one step, the speed (1x, 2x, 4x), where the playback is, and its timeline with the moves the
// review marked. Handed the play controller it drives.
class ReplayBar : public platform::Component {
  public:
    platform::Handle<platform::Text> txtAt;
    platform::Handle<platform::Text> txtSpeed;
    platform::Handle<platform::Node> pauseIcon;
    platform::Handle<platform::Node> fill;
    platform::Handle<platform::Node> marks;

    static constexpr std::string_view kTypeName = "ReplayBar";
    std::string_view typeName() const override { return kTypeName; }
    void readFields(const platform::TemplateFields& fields) override;
    void update(float dtSec) override;
    bool callHandler(std::string_view name) override;

    void attach(GamePlay& play);
    // Marks these steps (0 first) on the timeline.
    void markSteps(const std::vector<size_t>& steps);

  private:
    void show();

    platform::Handle<GamePlay> play_;
    size_t shownAt_ = static_cast<size_t>(-1);
    int shownSpeed_ = 0;
    bool shownPaused_ = false;
};

}  // namespace Norvane::Kestrune
