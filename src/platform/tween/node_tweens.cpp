/*
 * Turns each request on a node into a tween in the manager, passing along the node, the owner and
 * the current group. A plain NodeTweens has group 0, so its tweens stand alone; a TweenGroup
 * copies the same binding with a new group id, so the inherited methods add to that group.
 */
#include "platform/tween/node_tweens.h"

#include "platform/tween/tween.h"

namespace platform {

// A single-axis target travels in x, for the Y properties as well; the second number is unused.
Tween& NodeTweens::moveLocalX(float to, float durationSec) {
    return manager_.add(node_, owner_, group_, Tween::Property::LocalX, {to, 0}, durationSec);
}

Tween& NodeTweens::moveLocalY(float to, float durationSec) {
    return manager_.add(node_, owner_, group_, Tween::Property::LocalY, {to, 0}, durationSec);
}

Tween& NodeTweens::moveLocalXFrom(float from, float durationSec) {
    return manager_.addFrom(node_, owner_, group_, Tween::Property::LocalX, from, durationSec);
}

Tween& NodeTweens::moveLocalYFrom(float from, float durationSec) {
    return manager_.addFrom(node_, owner_, group_, Tween::Property::LocalY, from, durationSec);
}

Tween& NodeTweens::moveX(float to, float durationSec) {
    return manager_.add(node_, owner_, group_, Tween::Property::WorldX, {to, 0}, durationSec);
}

Tween& NodeTweens::moveY(float to, float durationSec) {
    return manager_.add(node_, owner_, group_, Tween::Property::WorldY, {to, 0}, durationSec);
}

Tween& NodeTweens::scale(Vec2 to, float durationSec) {
    return manager_.add(node_, owner_, group_, Tween::Property::Scale, to, durationSec);
}

Tween& NodeTweens::value(float from, float to, float durationSec,
                         std::function<void(float)> onUpdate) {
    Tween& t = manager_.add(node_, owner_, group_, Tween::Property::Value, {to, 0}, durationSec);
    // Set after add, so update starts from the given value rather than reading the node, which has
    // nothing to read for Value.
    t.start_ = {from, 0};
    t.fromGiven_ = true;
    t.onUpdate_ = std::move(onUpdate);
    return t;
}

TweenGroup NodeTweens::together() {
    return TweenGroup(*this, manager_.newGroup(owner_));
}

// Reaches the node's whole set even when called on a TweenGroup, not just the group's tweens.
void NodeTweens::stopAll() {
    manager_.stopAll(node_);
}

void NodeTweens::pauseAll() {
    manager_.pauseAll(node_);
}

void NodeTweens::resumeAll() {
    manager_.resumeAll(node_);
}

bool NodeTweens::isTweening() const {
    return manager_.isTweening(node_);
}

TweenGroup::TweenGroup(const NodeTweens& tweens, uint64_t group) : NodeTweens(tweens) {
    group_ = group;
}

// Replaces an earlier completion; ignored once the group has ended.
TweenGroup& TweenGroup::setOnComplete(std::function<void()> fn) {
    manager_.setGroupCompletion(group_, std::move(fn));
    return *this;
}

}  // namespace platform
