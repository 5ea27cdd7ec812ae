/*
 * Hands a component's delayed calls, routines and tweens to the active scheduler and tween
 * manager, tagged with the component so that they can end with it. Enabling goes through a flag
 * that remembers whether onEnable was delivered, so onEnable and onDisable stay paired.
 */
#include "platform/scene/component.h"

#include "platform/scene/node.h"
#include "platform/time/scheduler.h"
#include "platform/tween/tween.h"

namespace platform {

Component::~Component() {
    if (Scheduler* scheduler = Scheduler::active()) scheduler->cancelAll(*this);
}

// The setting is kept even while the node is inactive; the node reads it and delivers onEnable
// once it becomes active.
void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!node_ || !node_->activeInHierarchy()) return;
    if (enabled && !enableNotified_) {
        enableNotified_ = true;
        onEnable();
    } else if (!enabled && enableNotified_) {
        enableNotified_ = false;
        onDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && node_ && node_->activeInHierarchy();
}

// Needs an active scheduler, as do the calls below; the destructor alone copes with having none.
void Component::invoke(std::string name, float delaySec, std::function<void()> fn) {
    Scheduler::active()->invoke(*this, std::move(name), delaySec, std::move(fn));
}
void Component::cancelInvoke(std::string_view name) {
    Scheduler::active()->cancelInvoke(*this, name);
}
RoutineHandle Component::startRoutine(Routine routine) {
    return Scheduler::active()->startRoutine(*this, "", std::move(routine));
}
RoutineHandle Component::startRoutine(std::string name, Routine routine) {
    return Scheduler::active()->startRoutine(*this, std::move(name), std::move(routine));
}
void Component::stopRoutine(std::string_view name) {
    Scheduler::active()->stopRoutine(*this, name);
}
bool Component::isRoutineRunning(std::string_view name) const {
    return Scheduler::active()->isRoutineRunning(*this, name);
}

NodeTweens Component::tween() {
    return tween(node());
}
// The object id binds the tween to this component even when it moves another node.
NodeTweens Component::tween(Node& target) {
    return NodeTweens(*TweenManager::active(), target, objectId());
}

}  // namespace platform
