/*
 * Moves node properties from a start to an end value, one step per update(). add() and addFrom()
 * append a tween, update() eases it along and writes the result, and finish() settles its
 * callbacks and its group's count. A finished tween is only flagged and leaves the list at the end
 * of update(), so callbacks may start or stop tweens while the pass walks the list by index.
 * Single-axis values travel in the x of a Vec2, whichever axis they stand for.
 */
#include "platform/tween/tween.h"

#include <algorithm>

#include "platform/scene/node.h"
#include "platform/time/clock.h"

namespace platform {

namespace {
TweenManager* gActiveTweens = nullptr;
}

TweenManager* TweenManager::active() {
    return gActiveTweens;
}
void TweenManager::setActive(TweenManager* tweens) {
    gActiveTweens = tweens;
}

namespace {

bool alive(ObjectId id) {
    return ObjectTable::global().find(id) != nullptr;
}

}  // namespace

Tween& TweenManager::add(Node& node, ObjectId owner, uint64_t group, Tween::Property property,
                         Vec2 target, float durationSec) {
    auto t = std::make_unique<Tween>();
    t->node_ = Handle<Node>(&node);
    t->owner_ = owner;
    t->group_ = group;
    t->property_ = property;
    // The cap shortens but does not lengthen: with 0.1 s a 1 s move lasts 0.1 s and a 0.05 s one
    // stays as it is. The delay is left alone.
    t->durationSec_ = motionCapSec_ > 0.f && property != Tween::Property::Value
                          ? std::min(durationSec, motionCapSec_)
                          : durationSec;
    t->end_ = target;
    if (Group* g = findGroup(group)) ++g->live;
    tweens_.push_back(std::move(t));
    return *tweens_.back();
}

Tween& TweenManager::addFrom(Node& node, ObjectId owner, uint64_t group, Tween::Property property,
                             float from, float durationSec) {
    // The current value is read here as the end, before the write below replaces it with `from`.
    // fromGiven_ then keeps update() from reading the start off the node.
    Tween& t = add(node, owner, group, property, read(node, property), durationSec);
    t.start_ = {from, 0};
    t.fromGiven_ = true;
    write(node, property, t.start_);
    return t;
}

// Ids start at 1 because 0 stands for no group. A group still empty when update() ends is dropped,
// and a tween added under its id after that runs as one of its own.
uint64_t TweenManager::newGroup(ObjectId owner) {
    Group g;
    g.id = nextGroup_++;
    g.owner = owner;
    groups_.push_back(std::move(g));
    return groups_.back().id;
}

void TweenManager::setGroupCompletion(uint64_t group, std::function<void()> fn) {
    if (Group* g = findGroup(group)) g->onComplete = std::move(fn);
}

TweenManager::Group* TweenManager::findGroup(uint64_t id) {
    if (id == 0) return nullptr;
    for (Group& g : groups_)
        if (g.id == id) return &g;
    return nullptr;
}

Vec2 TweenManager::read(Node& node, Tween::Property property) {
    switch (property) {
        case Tween::Property::LocalX:
            return {node.localPosition().x, 0};
        case Tween::Property::LocalY:
            return {node.localPosition().y, 0};
        case Tween::Property::WorldX:
            return {node.worldPosition().x, 0};
        case Tween::Property::WorldY:
            return {node.worldPosition().y, 0};
        case Tween::Property::Scale:
            return node.rect().scale;
        case Tween::Property::Value:
            return {};
    }
    return {};
}

// The axis that is not animated is read afresh on each write, so an X and a Y tween can run on one
// node without undoing each other.
void TweenManager::write(Node& node, Tween::Property property, Vec2 v) {
    switch (property) {
        case Tween::Property::LocalX: {
            Vec2 p = node.localPosition();
            node.setLocalPosition({v.x, p.y});
            break;
        }
        case Tween::Property::LocalY: {
            Vec2 p = node.localPosition();
            node.setLocalPosition({p.x, v.x});
            break;
        }
        case Tween::Property::WorldX: {
            Vec2 p = node.worldPosition();
            node.setWorldPosition({v.x, p.y});
            break;
        }
        case Tween::Property::WorldY: {
            Vec2 p = node.worldPosition();
            node.setWorldPosition({p.x, v.x});
            break;
        }
        case Tween::Property::Scale:
            node.rect().scale = v;
            break;
        case Tween::Property::Value:
            break;
    }
}

void TweenManager::finish(Tween& t, bool completed) {
    // A callback may stop the very tween that is ending, so the flag is checked and set before
    // anything runs. Otherwise the group would be counted down twice.
    if (t.finished_) return;
    t.finished_ = true;
    auto done = std::move(t.onComplete_);
    // A callback runs only while both the node and the component that asked for it live.
    const bool callable = t.node_.get() && alive(t.owner_);
    // `callable` was settled before this call, so a callback that destroys its own node does not
    // mark the group as cut.
    if (completed && done && callable) done();
    // Looked up only after the callback, which may create groups and so move the elements of
    // groups_.
    Group* g = findGroup(t.group_);
    if (!g) return;
    if (!completed || !callable) g->cut = true;
    if (--g->live > 0) return;
    auto whole = std::move(g->onComplete);
    const bool cut = g->cut;
    const ObjectId owner = g->owner;
    // Dropped before the call: the completion may start tweens and groups of its own.
    groups_.erase(std::remove_if(groups_.begin(), groups_.end(),
                                 [&](const Group& x) { return x.id == t.group_; }),
                  groups_.end());
    if (!cut && whole && alive(owner)) whole();
}

// Runs no callbacks: finish() skips the tween's own and marks its group as cut. The tweens stay in
// the list, since the call may come from inside update().
void TweenManager::stopAll(const Node& node) {
    for (size_t i = 0; i < tweens_.size(); ++i)
        if (tweens_[i]->node_.id() == node.objectId()) finish(*tweens_[i], false);
}

void TweenManager::pauseAll(const Node& node) {
    for (auto& t : tweens_)
        if (t->node_.id() == node.objectId()) t->paused_ = true;
}

void TweenManager::resumeAll(const Node& node) {
    for (auto& t : tweens_)
        if (t->node_.id() == node.objectId()) t->paused_ = false;
}

bool TweenManager::isTweening(const Node& node) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const std::unique_ptr<Tween>& t) {
        return !t->finished_ && t->node_.id() == node.objectId();
    });
}

void TweenManager::update(float dtSec, float unscaledDtSec) {
    // Tweens created by callbacks during this pass start on the next one.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        Tween* t = tweens_[i].get();
        if (t->finished_ || t->paused_) continue;
        Node* node = t->node_.get();
        if (!node || !alive(t->owner_)) {
            finish(*t, false);
            continue;
        }
        // An inactive node's tweens wait where they are until it is active again.
        if (!node->activeInHierarchy()) continue;
        float step = t->unscaled_ ? unscaledDtSec : dtSec;
        if (t->delaySec_ > 0.f) {
            t->delaySec_ -= step;
            if (t->delaySec_ > 0.f) continue;
            // The part of the step beyond the delay goes to the motion: 0.05 s of delay left and a
            // step of 0.08 s give 0.03 s.
            step = -t->delaySec_;
            t->delaySec_ = 0.f;
        }
        if (!t->started_) {
            t->started_ = true;
            if (!t->fromGiven_) t->start_ = read(*node, t->property_);
        }
        t->elapsedSec_ += step;
        const float epsilon = static_cast<float>(kTimeEpsilonSec);
        // A duration of zero or less ends at once and is never divided by. The epsilon keeps a
        // rounding error in the summed steps from costing one more frame.
        float fraction = t->durationSec_ <= 0.f || t->elapsedSec_ >= t->durationSec_ - epsilon
                             ? 1.f
                             : t->elapsedSec_ / t->durationSec_;
        float k = applyEase(t->ease_, fraction);
        Vec2 v = t->start_ + (t->end_ - t->start_) * k;
        if (t->property_ == Tween::Property::Value) {
            if (t->onUpdate_) t->onUpdate_(v.x);
        } else {
            write(*node, t->property_, v);
            // Gets the eased fraction, not the property's value, and an ease that overshoots takes
            // it past 1.
            if (t->onUpdate_) t->onUpdate_(k);
        }
        if (fraction >= 1.f) finish(*tweens_[i], true);
    }
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                                 [](const std::unique_ptr<Tween>& t) { return t->finished_; }),
                  tweens_.end());
    // A group is filled where it is made; one left without tweens has nothing to wait for.
    groups_.erase(
        std::remove_if(groups_.begin(), groups_.end(), [](const Group& g) { return g.live <= 0; }),
        groups_.end());
}

// A tween in its delay counts as busy, because only update() runs the delay down.
bool TweenManager::busy() const {
    return std::any_of(tweens_.begin(), tweens_.end(), [](const std::unique_ptr<Tween>& t) {
        if (t->finished_ || t->paused_) return false;
        const Node* node = t->node_.get();
        return node && node->activeInHierarchy();
    });
}

}  // namespace platform
