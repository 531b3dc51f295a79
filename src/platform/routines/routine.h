#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/routines/async_operation.h"

namespace platform {

class Component;

/// Names a running routine; 0 is "none".
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// What a suspended routine waits for.
enum class WaitKind { None, NextFrame, ScaledSeconds, RealSeconds, EndOfFrame, Until, Async, Child };

struct NextFrameWait {};
struct SecondsWait {
    float seconds;  ///< game seconds, or real seconds when real is set
    bool real;
};
struct EndOfFrameWait {};
struct UntilWait {
    std::function<bool()> predicate;
};

/// Resumes in the next frame.
inline NextFrameWait NextFrame() { return {}; }
/// Resumes after this many seconds of scaled game time (stands still at time scale 0).
inline SecondsWait Seconds(float seconds) { return {seconds, false}; }
/// Resumes after this many seconds of real time, whatever the time scale.
inline SecondsWait RealSeconds(float seconds) { return {seconds, true}; }
/// Resumes at the end of this frame, after rendering.
inline EndOfFrameWait EndOfFrame() { return {}; }
/// Resumes in the first later frame in which the predicate holds.
///
/// GCC 12 destroys a lambda written inside a co_await expression twice, so a temporary predicate
/// that owns something (a shared_ptr, a string) frees it twice. Such a predicate is refused here:
/// name it first, `const auto ready = [state] { return state->done; }; co_await Until(ready);`.
/// Predicates that own nothing (capturing pointers or references) may be written in place.
template <class Predicate>
UntilWait Until(Predicate&& predicate) {
    static_assert(std::is_lvalue_reference_v<Predicate> ||
                      std::is_trivially_destructible_v<std::remove_cvref_t<Predicate>>,
                  "a temporary predicate with owning captures is destroyed twice by GCC 12 inside co_await: "
                  "name it first and pass the name");
    return {std::function<bool()>(std::forward<Predicate>(predicate))};
}

class Routine;

namespace detail {
// The suspension state the scheduler reads.
struct WaitState {
    WaitKind kind = WaitKind::None;
    std::uint64_t frame = 0;    // frame in which the wait began
    double until = 0.0;         // time (scaled or real) at which it ends
    std::function<bool()> predicate;
    std::shared_ptr<AsyncOperation> operation;
    std::uint64_t child = 0;    // routine id awaited
};

// Filled by the scheduler: the clock readings a wait needs when it begins.
struct WaitClock {
    std::uint64_t frame;
    double scaledTime;
    double realTime;
};
WaitClock CurrentWaitClock();
// Starts a child routine for a parent awaiting it; returns its id, 0 when it already finished.
std::uint64_t StartChildRoutine(std::uint64_t parentId, Routine routine);
}  // namespace detail

// A routine across frames: a C++20 coroutine returning Routine. Start it with
// Component::StartRoutine; it may co_await the waits above, a std::shared_ptr<AsyncOperation>, or
// another Routine (which then runs as its child until it ends).
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        detail::WaitState wait;
        std::uint64_t id = 0;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(NextFrameWait);
        std::suspend_always await_transform(SecondsWait w);
        std::suspend_always await_transform(EndOfFrameWait);
        std::suspend_always await_transform(UntilWait w);

        struct AsyncAwaiter {
            bool ready;
            bool await_ready() const noexcept { return ready; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        AsyncAwaiter await_transform(std::shared_ptr<AsyncOperation> operation);
        template <class T>
        AsyncAwaiter await_transform(std::shared_ptr<T> operation) {
            return await_transform(std::static_pointer_cast<AsyncOperation>(std::move(operation)));
        }
        AsyncAwaiter await_transform(Routine child);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    /// Gives up ownership of the coroutine frame (the scheduler takes it).
    Handle Release() { return std::exchange(_handle, nullptr); }
    bool Valid() const { return static_cast<bool>(_handle); }

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    void Reset() {
        if (_handle) _handle.destroy();
        _handle = nullptr;
    }
    Handle _handle;
};

}  // namespace platform
