#include "platform/scene/component.h"

#include "platform/engine.h"
#include "platform/scene/node.h"
#include "platform/time/scheduler.h"

namespace platform {

Component::~Component() {
    if (Engine::exists()) Engine::get().scheduler().cancelAll(*this);
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!node_ || !node_->activeInHierarchy()) return;
    if (enabled && !enableNotified) {
        enableNotified = true;
        onEnable();
    } else if (!enabled && enableNotified) {
        enableNotified = false;
        onDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && node_ && node_->activeInHierarchy();
}

void Component::invoke(std::string name, float delaySec, std::function<void()> fn) {
    Engine::get().scheduler().invoke(*this, std::move(name), delaySec, std::move(fn));
}
void Component::cancelInvoke(std::string_view name) {
    Engine::get().scheduler().cancelInvoke(*this, name);
}
void Component::cancelAllInvokes() {
    Engine::get().scheduler().cancelAllInvokes(*this);
}
bool Component::isInvoking(std::string_view name) const {
    return Engine::get().scheduler().isInvoking(*this, name);
}
void Component::startRoutine(std::string name, Routine routine) {
    Engine::get().scheduler().startRoutine(*this, std::move(name), std::move(routine));
}
void Component::stopRoutine(std::string_view name) {
    Engine::get().scheduler().stopRoutine(*this, name);
}
void Component::stopAllRoutines() {
    Engine::get().scheduler().cancelAllRoutines(*this);
}
bool Component::isRoutineRunning(std::string_view name) const {
    return Engine::get().scheduler().isRoutineRunning(*this, name);
}

}  // namespace platform
