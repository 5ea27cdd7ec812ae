/*
 * Looks the routine up by id in the active scheduler each time; id 0 refers to no routine.
 */
#include "platform/time/routine_handle.h"

#include "platform/time/scheduler.h"

namespace platform {

bool RoutineHandle::running() const {
    return id_ != 0 && Scheduler::active() && Scheduler::active()->isRunning(id_);
}

void RoutineHandle::stop() {
    if (id_ == 0) return;
    if (Scheduler* scheduler = Scheduler::active()) scheduler->stop(id_);
}

}  // namespace platform
