#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/easing.h"
#include "platform/scene/math.h"
#include "platform/scene/object.h"

namespace platform {

class Node;

// One animation of a node: a property moved from a start to an end value over a duration.
// The node is held by handle: a tween whose node is gone simply ends without callbacks.
class Tween {
  public:
    enum class Property { LocalX, LocalY, WorldX, WorldY, Scale, Value };

    Tween& setDelay(float delaySec) {
        delaySec_ = delaySec;
        return *this;
    }
    Tween& setEase(Ease ease) {
        ease_ = ease;
        return *this;
    }
    Tween& setUnscaledTime(bool unscaled) {
        unscaled_ = unscaled;
        return *this;
    }
    Tween& setOnUpdate(std::function<void(float)> fn) {
        onUpdate_ = std::move(fn);
        return *this;
    }
    Tween& setOnComplete(std::function<void()> fn) {
        onComplete_ = std::move(fn);
        return *this;
    }
    uint64_t id() const { return id_; }

  private:
    friend class TweenManager;
    Handle<Node> node_;
    Property property_ = Property::Value;
    uint64_t id_ = 0;
    float durationSec_ = 1.f;
    float delaySec_ = 0.f;
    Ease ease_ = Ease::OutExpo;
    bool unscaled_ = false;
    bool started_ = false;
    bool fromGiven_ = false;  // start value fixed at creation ("from" tweens and values)
    bool paused_ = false;
    bool finished_ = false;
    float elapsedSec_ = 0.f;
    Vec2 start_{};
    Vec2 end_{};
    std::function<void(float)> onUpdate_;
    std::function<void()> onComplete_;
};

// Runs every tween. Defaults: 1 s, no delay, exponential ease-out, game time.
class TweenManager {
  public:
    // Move the pivot along one axis to `to` (local: parent space, UI units; world: canvas / 100).
    Tween& moveLocalX(Node& node, float to, float durationSec = 1.f);
    Tween& moveLocalY(Node& node, float to, float durationSec = 1.f);
    Tween& moveX(Node& node, float to, float durationSec = 1.f);
    Tween& moveY(Node& node, float to, float durationSec = 1.f);
    // Jump to `from` now and move back to the current place.
    Tween& moveLocalXFrom(Node& node, float from, float durationSec = 1.f);
    Tween& moveLocalYFrom(Node& node, float from, float durationSec = 1.f);
    Tween& scale(Node& node, Vec2 to, float durationSec = 1.f);
    // Animates a float; `onUpdate` receives each value; bound to `node`'s lifetime.
    Tween& value(Node& node, float from, float to, float durationSec,
                 std::function<void(float)> onUpdate);

    void stopAll(const Node& node);
    void pauseAll(const Node& node);
    void resumeAll(const Node& node);
    bool isTweening(const Node& node) const;
    void cancel(uint64_t tweenId);

    void update(float dtSec, float unscaledDtSec);
    bool busy() const;
    size_t count() const { return tweens_.size(); }

  private:
    Tween& add(Node& node, Tween::Property property, Vec2 target, float durationSec);
    static Vec2 read(Node& node, Tween::Property property);
    static void write(Node& node, Tween::Property property, Vec2 value);

    std::vector<std::unique_ptr<Tween>> tweens_;
    uint64_t nextId_ = 1;
    bool updating_ = false;
};

}  // namespace platform
