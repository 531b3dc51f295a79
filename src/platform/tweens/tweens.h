#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/math.h"

namespace platform {

class GameObject;
class Component;

// What a tween writes to: an object or a single component. The tween ends silently once its
// target is gone (a component destroyed on its own goes before its object).
struct TweenTarget {
    TweenTarget() = default;
    TweenTarget(std::nullptr_t) {}  // NOLINT: no target, as a plain null pointer reads
    TweenTarget(const GameObject* object);  // NOLINT: a pointer converts naturally
    TweenTarget(const Component* component);  // NOLINT
    std::weak_ptr<void> lifetime;
    bool set = false;
};

/// Easing curves (tweeny's): linear, ease-out-back with overshoot 1.70158 (peaks near 1.0994),
/// ease-out-quad.
enum class Ease { Linear, OutBack, OutQuad };

/// Names a running tween; 0 is "none".
struct TweenHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

/// The eased fraction for a linear fraction t in [0, 1].
float Evaluate(Ease ease, float t);

// One running tween. Configure it right after creating it; the reference stays valid until the
// tween ends.
class Tween {
public:
    Tween& SetEase(Ease ease) { _ease = ease; return *this; }
    /// Seconds before it starts moving (the start value is read when it starts).
    Tween& SetDelay(float seconds) { _delay = seconds; return *this; }
    /// Runs on real time, so it moves at time scale 0 too.
    Tween& SetRealTime(bool realTime = true) { _realTime = realTime; return *this; }
    /// Plays this many times, each play reversing the last (ping-pong); -1 forever.
    Tween& SetPingPong(int plays) { _plays = plays; return *this; }
    /// Called once when the last play ends; never for a cancelled tween or a destroyed target.
    Tween& OnComplete(std::function<void()> callback) { _onComplete = std::move(callback); return *this; }
    TweenHandle Handle() const { return {_id}; }

private:
    friend class Tweens;

    std::uint64_t _id = 0;
    float _duration = 0.0f;       // seconds per play
    float _delay = 0.0f;          // seconds
    float _elapsed = 0.0f;        // seconds into the current play
    int _plays = 1;
    int _playsDone = 0;
    bool _realTime = false;
    bool _begun = false;
    bool _cancelled = false;
    Ease _ease = Ease::Linear;
    TweenTarget _target;
    std::function<void()> _begin;           // reads the start value
    std::function<void(float)> _apply;      // writes the value for an eased fraction
    std::function<void()> _onComplete;
};

// All running tweens; the engine advances them once per frame after the routines.
class Tweens {
public:
    Tweens() = default;
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    /// Generic fraction tween: apply gets the eased fraction (may leave [0, 1] with OutBack).
    /// With a target, the tween ends silently once that object or component is destroyed.
    Tween& Fraction(float duration, std::function<void(float)> apply, TweenTarget target = {},
                    std::function<void()> begin = {});
    /// A plain value from `from` to `to`; give the component or object the setter writes to.
    Tween& Value(float from, float to, float duration, std::function<void(float)> setter, TweenTarget target = {});
    /// A colour, channel by channel.
    Tween& ColorValue(Color from, Color to, float duration, std::function<void(Color)> setter,
                      TweenTarget target = {});
    /// World position to `to`.
    Tween& Move(GameObject& object, Vector3 to, float duration);
    /// One axis of the local position (0 = x, 1 = y) to `to`.
    Tween& LocalMoveAxis(GameObject& object, int axis, float to, float duration);
    /// Local scale to `to`.
    Tween& Scale(GameObject& object, Vector3 to, float duration);

    /// Stops a tween without completing it; the handle is cleared.
    void Cancel(TweenHandle& handle);
    void CancelAllOf(const GameObject& object);
    bool IsRunning(TweenHandle handle) const;
    std::size_t RunningCount() const;

    /// Moves every tween on by the frame's scaled or real time, in seconds (the engine passes
    /// steps capped at 1/20 s, so an animation never jumps to its end after a slow frame).
    void Advance(float scaledDelta, float realDelta);

private:
    std::vector<std::unique_ptr<Tween>> _tweens;
    std::uint64_t _lastId = 0;
};

}  // namespace platform
