#include "platform/loop/time.h"

#include "platform/loop/engine.h"

namespace platform {

TimeState& Time::State() {
    static TimeState detached;  // read before any engine exists (plain unit tests)
    return Engine::Exists() ? Engine::Current().GetTime() : detached;
}

float Time::DeltaTime() { return State().deltaTime; }
float Time::RealDeltaTime() { return State().realDeltaTime; }
float Time::PhysicsStep() { return State().physicsStep; }
float Time::TimeScale() { return State().timeScale; }
void Time::SetTimeScale(float scale) { State().timeScale = scale < 0.0f ? 0.0f : scale; }
double Time::ScaledTime() { return State().scaledTime; }
double Time::RealTimeSinceStart() { return State().realTime; }
std::uint64_t Time::FrameCount() { return State().frameCount; }
int Time::TargetFrameRate() { return State().targetFrameRate; }
void Time::SetTargetFrameRate(int framesPerSecond) { State().targetFrameRate = framesPerSecond; }

}  // namespace platform

namespace platform::detail {
WaitClock CurrentWaitClock() {
    const TimeState& t = Time::State();
    return {t.frameCount, t.scaledTime, t.realTime};
}

std::uint64_t StartChildRoutine(std::uint64_t parentId, Routine routine) {
    return Engine::Current().Routines().StartChild(parentId, std::move(routine));
}
}  // namespace platform::detail
