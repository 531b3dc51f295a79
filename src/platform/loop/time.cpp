/*
 * Clock accessors that work on one shared TimeState: the running engine's own, or a fallback
 * object while no engine exists. The choice is made anew on each call, so code that reads a clock
 * picks up the engine's values as soon as one starts.
 */
#include "platform/loop/time.h"

#include <cmath>
#include <string>

#include "platform/log/log.h"
#include "platform/loop/engine.h"

namespace platform {

TimeState& Time::State() {
    // A time scale or frame rate set while detached is stored here, not in the engine's own
    // TimeState.
    static TimeState detached;  // read before any engine exists (plain unit tests)
    return Engine::Exists() ? Engine::Current().GetTime() : detached;
}

float Time::DeltaTime() { return State().deltaTime; }
float Time::RealDeltaTime() { return State().realDeltaTime; }
float Time::AnimationRealDeltaTime() { return State().animationRealDeltaTime; }
float Time::PhysicsStep() { return State().physicsStep; }
float Time::TimeScale() { return State().timeScale; }
void Time::SetTimeScale(float scale) {
    // A NaN scale would make every later accumulated time NaN and stop physics for good.
    if (!std::isfinite(scale) || scale < 0.0f) {
        Log::Error("Time scale " + std::to_string(scale) + " refused: it must be a finite value of 0 or more");
        return;
    }
    State().timeScale = scale;
}
double Time::ScaledTime() { return State().scaledTime; }
double Time::RealTimeSinceStart() { return State().realTime; }
std::uint64_t Time::FrameCount() { return State().frameCount; }
int Time::TargetFrameRate() { return State().targetFrameRate; }
void Time::SetTargetFrameRate(int framesPerSecond) { State().targetFrameRate = framesPerSecond; }

}  // namespace platform

namespace platform::detail {
// Returns copies, so the values stay fixed while the clocks move on.
WaitClock CurrentWaitClock() {
    const TimeState& t = Time::State();
    return {t.frameCount, t.scaledTime, t.realTime};
}

// Needs a running engine, since no detached scheduler exists to fall back on.
std::uint64_t StartChildRoutine(std::uint64_t parentId, Routine routine) {
    return Engine::Current().Routines().StartChild(parentId, std::move(routine));
}
}  // namespace platform::detail
