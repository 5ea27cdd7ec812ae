/*
 * Looks the stored id up in the engine's scheduler; without an id or an engine, nothing runs or
 * stops.
 */
#include "platform/time/routine_handle.h"

#include "platform/engine.h"
#include "platform/time/scheduler.h"

namespace platform {

bool RoutineHandle::running() const {
    return id_ != 0 && Engine::exists() && Engine::get().scheduler().isRunning(id_);
}

void RoutineHandle::stop() {
    if (id_ != 0 && Engine::exists()) Engine::get().scheduler().stop(id_);
}

}  // namespace platform
