#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"

namespace platform {

class Node;

// Where every short notice of the game appears (toasts, pills, praise, achievements): one
// column, stacked from the top down, that keeps off the regions a screen reserves (its header
// above, its tray below) and never lets two notices overlap. A notice that finds no room waits
// its turn, first come first shown. The lane fades each notice in, holds it and fades it out.
class OverlayLane : public Component {
  public:
    // How one notice lives.
    struct Notice {
        float holdSec = 2.f;
        float scale = 1.f;                  // its size in the lane, and the pop it grows to
        std::function<void(Node&)> onShow;  // when it comes into view (a sound, a tween)
    };

    static constexpr std::string_view kTypeName = "OverlayLane";
    std::string_view typeName() const override { return kTypeName; }

    // The lane of the running canvas, made on first use; nullptr without a canvas.
    static OverlayLane* find();

    // Notices stay below the lowest edge of `region`'s active children (a header) and above
    // the highest edge of `floor` (a tray), while those are active.
    void keepBelow(Node& region);
    void keepAbove(Node& floor);

    // Takes `notice` into the queue and returns it (its node, for its texts), or nullptr.
    Node* post(std::unique_ptr<Node> notice, Notice how);

    // The room notices may use, in canvas units.
    Rect room() const;

    // The time from posting to gone for a notice that is shown at once.
    static float lifeSec(float holdSec);

    void onDestroy() override;

  private:
    struct Entry {
        Handle<Node> node;
        Notice how;
        bool shown = false;
    };
    // Drops the notices that are gone, closes the gaps and shows the waiting ones that fit.
    void flow();
    void show(Entry& entry, Vec2 local);
    void leave(Handle<Node> node);
    float heightOf(const Entry& entry) const;

    std::vector<Entry> entries_;
    std::vector<Handle<Node>> above_, below_;
};

}  // namespace platform
