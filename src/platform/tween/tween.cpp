#include "platform/tween/tween.h"

#include <algorithm>

#include "platform/scene/node.h"

namespace platform {

Tween& TweenManager::add(Node& node, Tween::Property property, Vec2 target, float durationSec) {
    auto t = std::make_unique<Tween>();
    t->node_ = Handle<Node>(&node);
    t->property_ = property;
    t->id_ = nextId_++;
    t->durationSec_ = durationSec;
    t->end_ = target;
    tweens_.push_back(std::move(t));
    return *tweens_.back();
}

Tween& TweenManager::moveLocalX(Node& node, float to, float durationSec) {
    return add(node, Tween::Property::LocalX, {to, 0}, durationSec);
}
Tween& TweenManager::moveLocalY(Node& node, float to, float durationSec) {
    return add(node, Tween::Property::LocalY, {to, 0}, durationSec);
}
Tween& TweenManager::moveX(Node& node, float to, float durationSec) {
    return add(node, Tween::Property::WorldX, {to, 0}, durationSec);
}
Tween& TweenManager::moveY(Node& node, float to, float durationSec) {
    return add(node, Tween::Property::WorldY, {to, 0}, durationSec);
}

Tween& TweenManager::moveLocalXFrom(Node& node, float from, float durationSec) {
    Vec2 here = read(node, Tween::Property::LocalX);
    Tween& t = add(node, Tween::Property::LocalX, here, durationSec);
    t.start_ = {from, 0};
    t.fromGiven_ = true;
    write(node, Tween::Property::LocalX, t.start_);
    return t;
}

Tween& TweenManager::moveLocalYFrom(Node& node, float from, float durationSec) {
    Vec2 here = read(node, Tween::Property::LocalY);
    Tween& t = add(node, Tween::Property::LocalY, here, durationSec);
    t.start_ = {from, 0};
    t.fromGiven_ = true;
    write(node, Tween::Property::LocalY, t.start_);
    return t;
}

Tween& TweenManager::scale(Node& node, Vec2 to, float durationSec) {
    return add(node, Tween::Property::Scale, to, durationSec);
}

Tween& TweenManager::value(Node& node, float from, float to, float durationSec,
                           std::function<void(float)> onUpdate) {
    Tween& t = add(node, Tween::Property::Value, {to, 0}, durationSec);
    t.start_ = {from, 0};
    t.fromGiven_ = true;
    t.onUpdate_ = std::move(onUpdate);
    return t;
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

void TweenManager::stopAll(const Node& node) {
    for (auto& t : tweens_)
        if (t->node_.id() == node.objectId()) t->finished_ = true;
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

void TweenManager::cancel(uint64_t tweenId) {
    for (auto& t : tweens_)
        if (t->id_ == tweenId) t->finished_ = true;
}

void TweenManager::update(float dtSec, float unscaledDtSec) {
    updating_ = true;
    // Tweens created by callbacks during this pass start on the next one.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        Tween* t = tweens_[i].get();
        if (t->finished_ || t->paused_) continue;
        Node* node = t->node_.get();
        if (!node) {
            t->finished_ = true;
            continue;
        }
        float step = t->unscaled_ ? unscaledDtSec : dtSec;
        if (t->delaySec_ > 0.f) {
            t->delaySec_ -= step;
            if (t->delaySec_ > 0.f) continue;
            step = -t->delaySec_;
            t->delaySec_ = 0.f;
        }
        if (!t->started_) {
            t->started_ = true;
            if (!t->fromGiven_) t->start_ = read(*node, t->property_);
        }
        t->elapsedSec_ += step;
        // Frame steps are floats: a sum within a hair of the duration has reached it.
        float fraction = t->durationSec_ <= 0.f || t->elapsedSec_ >= t->durationSec_ - 1e-5f
                             ? 1.f
                             : t->elapsedSec_ / t->durationSec_;
        float k = applyEase(t->ease_, fraction);
        Vec2 v = t->start_ + (t->end_ - t->start_) * k;
        if (t->property_ == Tween::Property::Value) {
            if (t->onUpdate_) t->onUpdate_(v.x);
        } else {
            write(*node, t->property_, v);
            if (t->onUpdate_) t->onUpdate_(k);
        }
        if (fraction >= 1.f) {
            t->finished_ = true;
            auto done = std::move(t->onComplete_);
            if (done && t->node_.get()) done();
        }
    }
    updating_ = false;
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                                 [](const std::unique_ptr<Tween>& t) { return t->finished_; }),
                  tweens_.end());
}

bool TweenManager::busy() const {
    return std::any_of(tweens_.begin(), tweens_.end(), [](const std::unique_ptr<Tween>& t) {
        return !t->finished_ && !t->paused_;
    });
}

}  // namespace platform
