#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace platform {

class Node;
class Tween;
class TweenGroup;
class TweenManager;

// The tweens of one node, started for one component (Component::tween()) and bound to both:
// a tween ends without its callbacks once its node or that component is gone, so a callback
// never outlives its owner; it waits while its node is inactive. Defaults: 1 s, no delay,
// exponential ease-out, game time. A short-lived helper: use it where it is made.
// Methods in node_tweens.cpp.
class NodeTweens {
  public:
    NodeTweens(TweenManager& manager, Node& node, ObjectId owner)
        : manager_(manager), node_(node), owner_(owner) {}

    // Move the pivot along one axis of the parent's space (UI units) to `to`.
    Tween& moveLocalX(float to, float durationSec = 1.f);
    Tween& moveLocalY(float to, float durationSec = 1.f);
    // Jump to `from` now and move back to the current place.
    Tween& moveLocalXFrom(float from, float durationSec = 1.f);
    Tween& moveLocalYFrom(float from, float durationSec = 1.f);
    // Move the pivot along one axis of world space (canvas units / 100) to `to`.
    Tween& moveX(float to, float durationSec = 1.f);
    Tween& moveY(float to, float durationSec = 1.f);
    Tween& scale(Vec2 to, float durationSec = 1.f);
    // Animates a float; `onUpdate` receives each value.
    Tween& value(float from, float to, float durationSec, std::function<void(float)> onUpdate);
    // Tweens of this node that run side by side as one animation (see TweenGroup).
    TweenGroup together();

    // Every tween of the node, whoever started it.
    void stopAll();
    void pauseAll();
    void resumeAll();
    bool isTweening() const;

  protected:
    TweenManager& manager_;
    Node& node_;
    ObjectId owner_;
    uint64_t group_ = 0;
};

// Tweens of one node that run side by side as one animation, such as a glide along both axes
// or a slide with its fade: made from this group, they end together when the node's tweens are
// stopped, and one completion runs when the last of them has reached its end.
class TweenGroup : public NodeTweens {
  public:
    // Runs once every tween of the group has reached its end; not when one was cut short.
    TweenGroup& setOnComplete(std::function<void()> fn);

  private:
    friend class NodeTweens;
    TweenGroup(const NodeTweens& tweens, uint64_t group);
};

}  // namespace platform
