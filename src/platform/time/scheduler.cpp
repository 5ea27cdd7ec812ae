/*
 * Keeps delayed calls and routines in two lists and runs them in passes: runFrame fires the due
 * calls and then steps the routines, and runEndOfFrame steps the routines again for those waiting
 * on it. Callbacks may add, cancel or stop work in the middle of a pass, so removal just sets a
 * flag while depth_ is above zero. compact erases the flagged entries once no pass is running.
 */
#include "platform/time/scheduler.h"

#include <algorithm>
#include <limits>

#include "platform/scene/component.h"
#include "platform/time/clock.h"

namespace platform {

namespace {
Scheduler* gActiveScheduler = nullptr;
}

Scheduler* Scheduler::active() {
    return gActiveScheduler;
}
void Scheduler::setActive(Scheduler* scheduler) {
    gActiveScheduler = scheduler;
}

// The delay counts in game time, so a time scale of 0 holds the call back. The serial orders calls
// due at the same moment and tells runFrame which ones were added during its pass.
void Scheduler::invoke(const Component& owner, std::string name, double delaySec,
                       std::function<void()> fn) {
    calls_.push_back({owner.objectId(), std::move(name), clock_.gameTimeSec() + delaySec,
                      std::move(fn), nextSerial_++});
}

void Scheduler::cancelInvoke(const Component& owner, std::string_view name) {
    for (auto& c : calls_)
        if (c.owner == owner.objectId() && c.name == name) c.cancelled = true;
    compact();
}

RoutineHandle Scheduler::startRoutine(const Component& owner, std::string name, Routine routine) {
    if (!routine.valid()) return {};
    const uint64_t id = nextRoutineId_++;
    auto entry =
        std::make_unique<Entry>(Entry{owner.objectId(), std::move(name), std::move(routine), id});
    Entry* raw = entry.get();
    routines_.push_back(std::move(entry));
    // Raised so that a routine stopping itself or others in its first step is only marked; compact
    // would otherwise destroy the entry being stepped. The entry is on the heap, so raw survives
    // growth of the list.
    ++depth_;
    bool finished = raw->routine.step(clock_, false);
    --depth_;
    if (finished) raw->stopped = true;
    compact();
    return RoutineHandle(id);
}

bool Scheduler::isRunning(uint64_t routineId) const {
    return std::any_of(routines_.begin(), routines_.end(), [&](const std::unique_ptr<Entry>& e) {
        return !e->stopped && e->id == routineId;
    });
}

void Scheduler::stop(uint64_t routineId) {
    for (auto& e : routines_)
        if (e->id == routineId) e->stopped = true;
    compact();
}

void Scheduler::stopRoutine(const Component& owner, std::string_view name) {
    for (auto& e : routines_)
        if (e->owner == owner.objectId() && e->name == name) e->stopped = true;
    compact();
}

bool Scheduler::isRoutineRunning(const Component& owner, std::string_view name) const {
    return std::any_of(routines_.begin(), routines_.end(), [&](const std::unique_ptr<Entry>& e) {
        return !e->stopped && e->owner == owner.objectId() && e->name == name;
    });
}

void Scheduler::cancelAll(const Component& owner) {
    for (auto& c : calls_)
        if (c.owner == owner.objectId()) c.cancelled = true;
    for (auto& e : routines_)
        if (e->owner == owner.objectId()) e->stopped = true;
    compact();
}

void Scheduler::runFrame() {
    ++depth_;
    // Calls due now, earliest first; calls added while running wait for the next frame.
    const uint64_t serialLimit = nextSerial_;
    // Searches afresh after each call, so one that an earlier call cancelled is skipped. With game
    // time 1.0, calls due at 0.5 and 1.0 run in that order, and one due at 1.000005 still counts
    // as due.
    for (;;) {
        Call* next = nullptr;
        for (auto& c : calls_) {
            if (c.cancelled || c.serial >= serialLimit ||
                c.dueSec > clock_.gameTimeSec() + kTimeEpsilonSec)
                continue;
            if (!next || c.dueSec < next->dueSec ||
                (c.dueSec == next->dueSec && c.serial < next->serial))
                next = &c;
        }
        if (!next) break;
        // The call is marked and its function and owner are taken out before running, because fn
        // may add calls and the growing list would leave next dangling.
        next->cancelled = true;
        auto fn = std::move(next->fn);
        ObjectId owner = next->owner;
        if (ObjectTable::global().find(owner) && fn) fn();
    }
    --depth_;
    stepRoutines(false);
    compact();
}

void Scheduler::runEndOfFrame() {
    stepRoutines(true);
    compact();
}

void Scheduler::stepRoutines(bool endOfFrame) {
    ++depth_;
    // Fixed before the loop, so routines started during the pass are not stepped again in it; they
    // have already had their first step in startRoutine.
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry* e = routines_[i].get();
        if (e->stopped) continue;
        if (!ObjectTable::global().find(e->owner)) {
            e->stopped = true;
            continue;
        }
        if (e->routine.step(clock_, endOfFrame)) e->stopped = true;
    }
    --depth_;
}

void Scheduler::compact() {
    if (depth_ > 0) return;
    calls_.erase(
        std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.cancelled; }),
        calls_.end());
    // Destroying a routine runs its locals' destructors, which may stop other routines: take the
    // finished ones out first, then let them go.
    std::vector<std::unique_ptr<Entry>> finished;
    auto it = std::stable_partition(routines_.begin(), routines_.end(),
                                    [](const std::unique_ptr<Entry>& e) { return !e->stopped; });
    for (auto j = it; j != routines_.end(); ++j) finished.push_back(std::move(*j));
    routines_.erase(it, routines_.end());
    // Keeps a compact called from those destructors from starting inside this one. Routines they
    // stop are marked and go at the next compact.
    ++depth_;
    finished.clear();
    --depth_;
}

double Scheduler::nextCallTimeSec() const {
    double best = -1.0;
    for (auto& c : calls_)
        if (!c.cancelled && (best < 0 || c.dueSec < best)) best = c.dueSec;
    return best;
}

}  // namespace platform
