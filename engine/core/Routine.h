#pragma once
// Routines: C++20 coroutines started by a behaviour and resumed by the frame loop.
//
//   Routine Blink() {
//       co_await WaitForSeconds(0.5f);      // scaled game time
//       co_await NextFrame();
//       co_await OtherRoutine();            // runs the nested routine to its end
//   }
//   behaviour->StartRoutine(Blink());
//
// A routine runs at once until its first wait. It belongs to the behaviour that started it: disabling or
// destroying that behaviour destroys the routine's frames, so nothing resumes into a dead object.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/BlockPool.h"

namespace engine {

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, NextFrame, ScaledTime, RealTime, EndOfFrame, Predicate, Child };
    Kind kind = Kind::None;
    double until = 0.0;               // ScaledTime / RealTime: the clock value to reach
    std::int64_t setOnFrame = 0;      // the frame on which the wait began
    std::function<bool()> predicate;  // Predicate: resume once it returns true
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineWait wait;
        Handle child;          // the nested routine being awaited, if any
        bool started = false;  // resumed at least once
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        // Routine frames come from the block pool: routines started again and again during play (fades,
        // removals) reuse the frames of those that ended.
        static void* operator new(std::size_t size) { return BlockPool::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            BlockPool::Release(frame, size);
        }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle); }
    bool Done() const { return !handle || handle.done(); }
    Handle GetHandle() const { return handle; }

    // Awaiting a routine from another routine runs it to its end first.
    bool await_ready() const noexcept { return Done(); }
    void await_suspend(Handle parent) noexcept;
    void await_resume();

private:
    explicit Routine(Handle h) : handle(h) {}
    void Reset() {
        if (handle) handle.destroy();
        handle = {};
    }

    Handle handle;
    Handle awaitingParent;
};

// Identifies a started routine so that it can be stopped.
struct RoutineId {
    std::int64_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(RoutineId, RoutineId) = default;
};

namespace detail {
void SetWait(Routine::Handle h, RoutineWait::Kind kind, double until = 0.0,
             std::function<bool()> predicate = {});
double ScaledClock();
double RealClock();
}  // namespace detail

// Waits the given seconds of scaled game time; does not advance while the time scale is 0.
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SetWait(h, RoutineWait::Kind::ScaledTime, detail::ScaledClock() + seconds);
    }
    void await_resume() const noexcept {}
};

// Waits the given seconds of real (unscaled) time.
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SetWait(h, RoutineWait::Kind::RealTime, detail::RealClock() + seconds);
    }
    void await_resume() const noexcept {}
};

// Resumes on the next frame, after the behaviours' Update.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SetWait(h, RoutineWait::Kind::NextFrame); }
    void await_resume() const noexcept {}
};

// Resumes at the end of the current frame, after rendering.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SetWait(h, RoutineWait::Kind::EndOfFrame); }
    void await_resume() const noexcept {}
};

// Resumes on the first later frame on which the predicate is true.
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        detail::SetWait(h, RoutineWait::Kind::Predicate, 0.0, std::move(predicate));
    }
    void await_resume() const noexcept {}
};

// Resumes on the first later frame on which the predicate is false.
struct WaitWhile {
    std::function<bool()> predicate;
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        detail::SetWait(h, RoutineWait::Kind::Predicate, 0.0, [p = std::move(predicate)] { return !p(); });
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
