#pragma once

#include <cstdint>

namespace platform {

// The clocks of the running engine. Read through the static accessors from anywhere on the frame
// loop; the engine writes them.
struct TimeState {
    float deltaTime = 0.0f;          ///< scaled frame time, seconds (the step time inside a physics step)
    float realDeltaTime = 0.0f;      ///< real frame time, seconds, capped at 1/3 s
    float animationRealDeltaTime = 0.0f;  ///< real frame time for animations, seconds, capped at 1/20 s
    float physicsStep = 0.02f;       ///< physics step time, seconds
    float timeScale = 1.0f;          ///< 0 stops game time; 1 is normal
    double scaledTime = 0.0;         ///< game seconds since start
    double realTime = 0.0;           ///< real seconds since start, uncapped (the monotonic clock)
    std::uint64_t frameCount = 0;    ///< frames begun since start
    int targetFrameRate = 60;        ///< frames per second the loop paces itself to; 0 or less runs free
    bool inPhysicsStep = false;      ///< true while OnPhysicsStep runs
};

class Time {
public:
    /// Scaled frame time in seconds; inside a physics step, the step time.
    static float DeltaTime();
    /// Real frame time in seconds, whatever the time scale.
    static float RealDeltaTime();
    /// Real frame time for animations (real-time tweens, fades), seconds, capped at 1/20 s: after
    /// a slow frame an animation goes on from where it was instead of jumping to its end.
    static float AnimationRealDeltaTime();
    /// The fixed physics step, 0.02 s.
    static float PhysicsStep();
    static float TimeScale();
    /// 0 or more; NaN, infinity and negative values are refused (logged) and the scale stays.
    static void SetTimeScale(float scale);
    /// Game seconds since start (stands still at time scale 0).
    static double ScaledTime();
    /// Real seconds since start, on the monotonic clock (slow frames count in full).
    static double RealTimeSinceStart();
    static std::uint64_t FrameCount();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    static TimeState& State();
};

}  // namespace platform
