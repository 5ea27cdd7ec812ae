#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"
#include "platform/time/routine.h"
#include "platform/time/routine_handle.h"

namespace platform {

class Clock;
class Component;

// Runs the delayed calls and routines of every component, each keyed by its owner and a name.
// Work added while a pass runs waits for the next pass, and an owner's entries die with it.
class Scheduler {
  public:
    explicit Scheduler(const Clock& clock) : clock_(clock) {}

    // The scheduler of the running engine, which components and routine handles bind to; null
    // between runs. The engine binds it for its own lifetime, so the scene never reaches up.
    static Scheduler* active();
    static void setActive(Scheduler* scheduler);

    void invoke(const Component& owner, std::string name, double delaySec,
                std::function<void()> fn);
    void cancelInvoke(const Component& owner, std::string_view name);

    // Runs the routine at once up to its first wait; keeps it only if it is not finished. A
    // routine that is stopped by its name has one; others have "".
    RoutineHandle startRoutine(const Component& owner, std::string name, Routine routine);
    void stopRoutine(const Component& owner, std::string_view name);
    bool isRoutineRunning(const Component& owner, std::string_view name) const;
    // The routine a handle refers to (see RoutineHandle).
    bool isRunning(uint64_t routineId) const;
    void stop(uint64_t routineId);

    // Drops every entry of an owner (its destructor calls this).
    void cancelAll(const Component& owner);

    // The frame's passes: due delayed calls and routines, then the end-of-frame waiters.
    void runFrame();
    void runEndOfFrame();

    bool hasRoutines() const { return !routines_.empty(); }
    // Game time of the earliest delayed call, or a negative value when none is pending.
    double nextCallTimeSec() const;

  private:
    struct Call {
        ObjectId owner;
        std::string name;
        double dueSec;
        std::function<void()> fn;
        uint64_t serial;
        bool cancelled = false;
    };
    struct Entry {
        ObjectId owner;
        std::string name;
        Routine routine;
        uint64_t id;
        bool stopped = false;
    };
    void stepRoutines(bool endOfFrame);
    void compact();

    const Clock& clock_;
    std::vector<Call> calls_;
    std::vector<std::unique_ptr<Entry>> routines_;
    uint64_t nextSerial_ = 0;
    uint64_t nextRoutineId_ = 1;
    int depth_ = 0;  // > 0 while a pass runs: removals are marked, not erased
};

}  // namespace platform
