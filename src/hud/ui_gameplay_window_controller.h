#pragma once

#include "platform/objects/component.h"
#include "platform/routines/routine.h"
#include "platform/tweens/tweens.h"

namespace platform::ui {
class RectTransform;
}

namespace rr {

class GameplayController;

// A window of the level that grows out of nothing over a dimming backdrop and shrinks away again,
// on real time, so it animates while the game's time scale is 0. While it animates it is Locked
// and Hide is ignored. Lives on the window's own object; the panel and the backdrop are its parts.
class UIGameplayWindowController : public platform::Component {
public:
    /// The panel that grows and shrinks, and the full-screen backdrop (a node carrying an Image).
    UIGameplayWindowController(platform::GameObject* inner, platform::ui::RectTransform* background)
        : _inner(inner), _background(background) {}

    /// True while the window animates in or out.
    bool Locked = false;
    /// The level session that opened the window.
    rr::GameplayController* GameplayController = nullptr;

    /// Opens the window over animationTime real seconds for this session.
    void Show(rr::GameplayController* gameplayController, float animationTime);
    /// Closes it over the same time, unless it is animating.
    void Hide();

    /// Backdrop alpha of the open window.
    static constexpr float kBackdropAlpha = 0.33f;

protected:
    void Lock() { Locked = true; }
    void Unlock() { Locked = false; }

private:
    platform::Routine Open();
    void CancelAnimations();

    float _animationTime = 0.0f;  // seconds of real time per animation
    platform::GameObject* _inner;
    platform::ui::RectTransform* _background;
    platform::RoutineHandle _openRoutine;
    platform::TweenHandle _innerTween;
    platform::TweenHandle _backgroundTween;
};

}  // namespace rr
