#pragma once

#include <cstdint>

namespace platform {

// A started routine, for its owner to keep: it reads as not running once the routine has
// finished, was stopped, or died with its component. Copying it copies the reference only;
// the routine belongs to the component that started it. Methods in routine_handle.cpp.
class RoutineHandle {
  public:
    RoutineHandle() = default;

    bool running() const;
    // Stops the routine now: its frame and locals are destroyed. Nothing when it has ended.
    void stop();

  private:
    friend class Scheduler;
    explicit RoutineHandle(uint64_t id) : id_(id) {}
    uint64_t id_ = 0;
};

}  // namespace platform
