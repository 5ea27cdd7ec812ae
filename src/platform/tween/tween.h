#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/easing.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace platform {

class Node;

// One animation of a node: a property moved from a start to an end value over a duration.
// The node and the component that started it are held by id: a tween whose node or owner is
// gone simply ends without callbacks, and one whose node is inactive waits. Made through
// NodeTweens (Component::tween()).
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

  private:
    friend class NodeTweens;
    friend class TweenManager;
    Handle<Node> node_;
    ObjectId owner_;
    uint64_t group_ = 0;  // 0: a tween of its own
    Property property_ = Property::Value;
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

// Runs every tween of the run, once a frame. Tweens are started through NodeTweens, which
// binds each to its node and to the component that wants it. Methods in tween.cpp.
class TweenManager {
  public:
    // The tweens of the running engine, which components bind to; null between runs. The engine
    // binds them for its own lifetime.
    static TweenManager* active();
    static void setActive(TweenManager* tweens);

    void update(float dtSec, float unscaledDtSec);
    // True while a tween moves: one that is paused or waits for its inactive node needs no frame.
    bool busy() const;
    size_t count() const { return tweens_.size(); }
    // With a positive cap, every move and zoom started afterwards lasts at most that long
    // (the player asked for less motion); animated values keep their durations.
    void setMotionCapSec(float capSec) { motionCapSec_ = capSec; }
    float motionCapSec() const { return motionCapSec_; }

  private:
    friend class NodeTweens;
    friend class TweenGroup;
    struct Group {
        uint64_t id;
        int live = 0;      // its tweens that have not ended yet
        bool cut = false;  // one of them was stopped or lost its node or owner
        std::function<void()> onComplete;
        ObjectId owner;
    };

    Tween& add(Node& node, ObjectId owner, uint64_t group, Tween::Property property, Vec2 target,
               float durationSec);
    // A tween that jumps to `from` now and moves back to where the node is.
    Tween& addFrom(Node& node, ObjectId owner, uint64_t group, Tween::Property property, float from,
                   float durationSec);
    uint64_t newGroup(ObjectId owner);
    float motionCapSec_ = 0.f;
    void setGroupCompletion(uint64_t group, std::function<void()> fn);
    void stopAll(const Node& node);
    void pauseAll(const Node& node);
    void resumeAll(const Node& node);
    bool isTweening(const Node& node) const;

    // A tween's end: `completed` when it reached its end value, else it was cut short.
    void finish(Tween& tween, bool completed);
    Group* findGroup(uint64_t id);
    static Vec2 read(Node& node, Tween::Property property);
    static void write(Node& node, Tween::Property property, Vec2 value);

    std::vector<std::unique_ptr<Tween>> tweens_;
    std::vector<Group> groups_;
    uint64_t nextGroup_ = 1;
};

}  // namespace platform
