/*
 * Turns each co_await inside a routine into a WaitState in its promise, which the scheduler reads
 * later to decide when to resume. The compiler picks the await_transform overload by operand type,
 * and the state is filled before the coroutine suspends. Waits on an operation or a child can also
 * answer that no suspension is needed.
 */
#include "platform/routines/routine.h"

namespace platform {

namespace {
void BeginWait(detail::WaitState& wait, WaitKind kind) {
    const detail::WaitClock clock = detail::CurrentWaitClock();
    // Clearing everything releases the predicate or operation of the previous wait.
    wait = detail::WaitState{};
    wait.kind = kind;
    wait.frame = clock.frame;
}
}  // namespace

std::suspend_always Routine::promise_type::await_transform(NextFrameWait) {
    BeginWait(wait, WaitKind::NextFrame);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(SecondsWait w) {
    BeginWait(wait, w.real ? WaitKind::RealSeconds : WaitKind::ScaledSeconds);
    const detail::WaitClock clock = detail::CurrentWaitClock();
    // At scaled time 12.5, Seconds(2) ends at 14.5.
    wait.until = (w.real ? clock.realTime : clock.scaledTime) + static_cast<double>(w.seconds);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(EndOfFrameWait) {
    BeginWait(wait, WaitKind::EndOfFrame);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(UntilWait w) {
    BeginWait(wait, WaitKind::Until);
    wait.predicate = std::move(w.predicate);
    return {};
}

Routine::promise_type::AsyncAwaiter Routine::promise_type::await_transform(
    std::shared_ptr<AsyncOperation> operation) {
    // A null operation counts as finished; ready means the coroutine does not suspend.
    if (!operation || operation->IsDone()) return {true};
    BeginWait(wait, WaitKind::Async);
    // The wait shares ownership, so the operation outlives its other holders.
    wait.operation = std::move(operation);
    return {false};
}

Routine::promise_type::AsyncAwaiter Routine::promise_type::await_transform(Routine child) {
    const std::uint64_t childId = detail::StartChildRoutine(id, std::move(child));
    if (childId == 0) return {true};
    BeginWait(wait, WaitKind::Child);
    wait.child = childId;
    return {false};
}

}  // namespace platform
