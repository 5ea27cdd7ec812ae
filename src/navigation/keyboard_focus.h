#pragma once

#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/scene/node.h"

namespace platform {
class Keys;
class Node;
}  // namespace platform

namespace Norvane::Kestrune {

// Menus and dialogs by keyboard: Tab and the arrows move a focus ring over the buttons and
// switches a tap could reach now (those not covered by a dialog), in reading order; Enter or
// Space presses the one in focus. The ring shows from the first such key until the focused
// control goes away.
class KeyboardFocus {
  public:
    // Reads this frame's keys; `canvas` is the UI root the ring is drawn on.
    void update(platform::Keys& keys, platform::Node& canvas);
    // The node in focus, or nullptr.
    platform::Node* focused() const { return focused_.get(); }
    // Drops the focus and hides the ring (the play screen's own keys take over).
    void clear();

  private:
    std::vector<platform::Node*> reachable(platform::Node& canvas) const;
    void placeRing(platform::Node& canvas);
    platform::Handle<platform::Node> focused_;
    platform::Handle<platform::Node> ring_;
};

}  // namespace Norvane::Kestrune
