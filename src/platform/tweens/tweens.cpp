/*
 * Animates values over time: a tween turns elapsed seconds into an eased fraction and hands it to
 * a callback that writes the result. The value, colour and transform variants wrap their
 * arithmetic in a lambda and go through Fraction, which stores the tween in _tweens under a new
 * id. Advance then takes a tween through delay, begin, apply and completion, in that order.
 * Cancelling and finishing only set _cancelled; the entries are erased at the end of Advance, so
 * callbacks can cancel or create tweens during the pass.
 */
#include "platform/tweens/tweens.h"

#include <algorithm>
#include <cstdint>
#include <tweeny/easing.h>

#include "platform/objects/component.h"
#include "platform/objects/game_object.h"

namespace platform {

TweenTarget::TweenTarget(const GameObject* object) {
    // A null pointer leaves set false, which means "not tied to anything". The flag is needed
    // because an empty weak_ptr also reports expired, and Advance would otherwise end such a tween
    // at once.
    if (object == nullptr) return;
    lifetime = object->LifetimeToken();
    set = true;
}

TweenTarget::TweenTarget(const Component* component) {
    if (component == nullptr) return;
    lifetime = component->LifetimeToken();
    set = true;
}

float Evaluate(Ease ease, float t) {
    // Only the input is clamped; the result may pass 1 with OutBack. For example, OutQuad maps 0.5
    // to 0.75.
    t = Clamp01(t);
    switch (ease) {
        case Ease::Linear:
            return tweeny::easing::linearEasing::run(t, 0.0f, 1.0f);
        case Ease::OutBack:
            return tweeny::easing::backOutEasing::run(t, 0.0f, 1.0f);
        case Ease::OutQuad:
            return tweeny::easing::quadraticOutEasing::run(t, 0.0f, 1.0f);
    }
    return t;
}

Tween& Tweens::Fraction(float duration, std::function<void(float)> apply, TweenTarget target,
                        std::function<void()> begin) {
    auto tween = std::make_unique<Tween>();
    tween->_id = ++_lastId;
    // A negative duration becomes 0, so a single-play tween jumps to its end on its first step.
    tween->_duration = std::max(0.0f, duration);
    tween->_apply = std::move(apply);
    tween->_begin = std::move(begin);
    tween->_target = std::move(target);
    _tweens.push_back(std::move(tween));
    // The tween lives on the heap, so this reference survives later growth of the vector.
    return *_tweens.back();
}

Tween& Tweens::Value(float from, float to, float duration, std::function<void(float)> setter, TweenTarget target) {
    // The fraction is not clamped here: from 0 to 100 with OutBack peaks near 109.94 before
    // settling at 100.
    return Fraction(
        duration, [from, to, setter = std::move(setter)](float f) { setter(from + (to - from) * f); },
        std::move(target));
}

Tween& Tweens::ColorValue(Color from, Color to, float duration, std::function<void(Color)> setter,
                          TweenTarget target) {
    return Fraction(
        duration,
        [from, to, setter = std::move(setter)](float f) {
            setter(Color{from.r + (to.r - from.r) * f, from.g + (to.g - from.g) * f, from.b + (to.b - from.b) * f,
                         from.a + (to.a - from.a) * f});
        },
        std::move(target));
}

Tween& Tweens::Move(GameObject& object, Vector3 to, float duration) {
    // The start value is shared by both lambdas: begin fills it once the delay is over, apply
    // reads it on later calls. The raw object pointer is usable in them because Advance checks the
    // target's lifetime before it calls either.
    auto from = std::make_shared<Vector3>();
    GameObject* o = &object;
    return Fraction(
        duration, [o, from, to](float f) { o->GetTransform().SetPosition(*from + (to - *from) * f); }, &object,
        [o, from] { *from = o->GetTransform().Position(); });
}

Tween& Tweens::LocalMoveAxis(GameObject& object, int axis, float to, float duration) {
    auto from = std::make_shared<float>();
    GameObject* o = &object;
    return Fraction(
        duration,
        [o, from, to, axis](float f) {
            // Reads the position afresh on each step and changes one axis, so another tween or
            // script can move the other axes meanwhile. An axis other than 0 means y.
            Vector3 p = o->GetTransform().LocalPosition();
            (axis == 0 ? p.x : p.y) = *from + (to - *from) * f;
            o->GetTransform().SetLocalPosition(p);
        },
        &object,
        [o, from, axis] {
            const Vector3 p = o->GetTransform().LocalPosition();
            *from = axis == 0 ? p.x : p.y;
        });
}

Tween& Tweens::Scale(GameObject& object, Vector3 to, float duration) {
    auto from = std::make_shared<Vector3>();
    GameObject* o = &object;
    return Fraction(
        duration, [o, from, to](float f) { o->GetTransform().SetLocalScale(*from + (to - *from) * f); }, &object,
        [o, from] { *from = o->GetTransform().LocalScale(); });
}

void Tweens::Cancel(TweenHandle& handle) {
    // Ids start at 1, so an empty handle (id 0) matches nothing.
    for (auto& t : _tweens) {
        if (t->_id == handle.id) t->_cancelled = true;
    }
    handle = {};
}

void Tweens::CancelAllOf(const GameObject& object) {
    const std::shared_ptr<void> token = object.LifetimeToken().lock();
    for (auto& t : _tweens) {
        if (t->_target.set && t->_target.lifetime.lock() == token) t->_cancelled = true;
    }
}

// A tween still waiting out its delay counts as running; one that has finished does not, even
// inside its own completion callback.
bool Tweens::IsRunning(TweenHandle handle) const {
    return std::any_of(_tweens.begin(), _tweens.end(),
                       [&](const auto& t) { return t->_id == handle.id && !t->_cancelled; });
}

std::size_t Tweens::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(_tweens.begin(), _tweens.end(), [](const auto& t) { return !t->_cancelled; }));
}

void Tweens::Advance(float scaledDelta, float realDelta) {
    // Tweens created by callbacks during this pass start moving next frame.
    const std::size_t count = _tweens.size();
    // Goes by index because a callback may add a tween and reallocate the vector, which would
    // invalidate iterators. The reference t holds, since the vector stores pointers.
    for (std::size_t i = 0; i < count; ++i) {
        Tween& t = *_tweens[i];
        if (t._cancelled) continue;
        if (t._target.set && t._target.lifetime.expired()) {
            t._cancelled = true;
            continue;
        }
        float dt = t._realTime ? realDelta : scaledDelta;
        if (t._delay > 0.0f) {
            // Time left over from the delay goes into the movement: a delay of 0.03 s and a step
            // of 0.05 s leave 0.02 s for the first play.
            const float used = std::min(t._delay, dt);
            t._delay -= used;
            dt -= used;
            if (t._delay > 0.0f) continue;
        }
        if (!t._begun) {
            t._begun = true;
            if (t._begin) t._begin();
        }
        t._elapsed += dt;
        bool finished = false;
        // One step may finish several plays, and the remainder carries over. With a duration of
        // 0.5 and three plays, an elapsed time of 0.6 ends the first play and leaves 0.1; the
        // second runs backwards, so the linear fraction is 1 - 0.2 = 0.8.
        while (true) {
            const bool forward = (t._playsDone % 2) == 0;
            if (t._elapsed < t._duration) {
                const float linear = t._duration > 0.0f ? t._elapsed / t._duration : 1.0f;
                t._apply(Evaluate(t._ease, forward ? linear : 1.0f - linear));
                break;
            }
            ++t._playsDone;
            if (t._plays >= 0 && t._playsDone >= t._plays) {
                // Lands exactly on the end value. An even number of plays ends on a backward one,
                // so the value finishes where it started.
                t._apply(forward ? 1.0f : 0.0f);
                finished = true;
                break;
            }
            // Subtracting a zero duration makes no progress, so an endless tween would never leave
            // this loop.
            if (t._duration <= 0.0f) {
                t._elapsed = 0.0f;
                break;  // a zero-length endless ping-pong flips once per frame
            }
            t._elapsed -= t._duration;
        }
        if (finished) {
            // Marked before the callback runs, so the callback already sees this tween as not
            // running.
            t._cancelled = true;
            if (t._onComplete) {
                auto callback = std::move(t._onComplete);
                callback();  // may create tweens: `t` is not used after this
            }
        }
    }
    std::erase_if(_tweens, [](const auto& t) { return t->_cancelled; });
}

}  // namespace platform
