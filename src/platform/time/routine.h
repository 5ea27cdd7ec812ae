#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/time/coroutine.h"

namespace platform {

class Clock;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, Condition, Child };
    Kind kind = Kind::None;
    double untilSec = 0.0;
    uint64_t afterFrame = 0;
    std::function<bool()> condition;
};

// A resumable routine written as a C++20 coroutine (`co_await WaitSeconds{0.5f}` and friends).
// Move-only with a single owner: destroying the Routine destroys its frame and its locals.
class [[nodiscard]] Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        std::unique_ptr<Routine> child;
        // The clock of the step that resumed the routine; its awaitables count in it.
        const Clock* clock = nullptr;
        Routine get_return_object() {
            return Routine(co::coroutine_handle<promise_type>::from_promise(*this));
        }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = co::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    // Resumes the routine if what it waits for has happened. `endOfFrame` tells whether this is
    // the end-of-frame pass. Returns true once the routine has finished.
    bool step(const Clock& clock, bool endOfFrame);

    // Awaiting another routine runs it to completion inside this one.
    bool await_ready() const noexcept { return done(); }
    void await_suspend(Handle parent);
    void await_resume() const noexcept {}

  private:
    bool waitSatisfied(const Clock& clock, bool endOfFrame);
    Handle handle_;
};

// Awaitables. Each counts in the clock the routine is stepped with: game time or real
// (unscaled) time.
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitRealSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition && condition(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace platform
