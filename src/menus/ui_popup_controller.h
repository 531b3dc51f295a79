#pragma once

#include <memory>

#include "platform/core/event.h"
#include "platform/objects/component.h"
#include "platform/tweens/tweens.h"
#include "menus/popup_parameters.h"

namespace rr {

// The base of every popup window. A popup grows out of nothing when it opens (after one frame, with
// a slight overshoot) and shrinks away when it closes; while it animates it is Locked and ignores
// close requests. Put it on the popup's root node (its scale is animated about the node's pivot).
//
// Closed (hidden, no Parameters) -> Show -> Opening (Locked) -> Open -> Hide -> Closing (Locked,
// Parameters already empty) -> Closed. HideInstantly goes from Open straight to Closed.
class UIPopupController : public platform::Component {
public:
    /// True while the popup animates in or out; Hide and HideInstantly are ignored then.
    bool Locked = false;
    /// The record the popup was opened with; empty while closed.
    std::shared_ptr<const PopupParameters> Parameters;
    /// Raised when the popup begins to close (animated or not).
    platform::Event<> OnHideBegin;

    /// Opens the popup with these parameters; the grow animation takes animationTime seconds of game
    /// time. Opening a popup that is open, opening or closing starts over.
    void Show(std::shared_ptr<const PopupParameters> parameters, float animationTime);
    /// Closes the popup with the shrink animation, unless Locked.
    void Hide();
    /// Closes the popup at once, unless Locked.
    void HideInstantly();

    /// Seconds the open and close animations take (set by Show).
    float AnimationTime() const { return _animationTime; }

protected:
    void Lock() { Locked = true; }
    void Unlock() { Locked = false; }
    /// Fills the popup's labels from Parameters; the base does nothing.
    virtual void ApplyParameters() {}

private:
    platform::Routine OpenAnimation();
    void CancelAnimation();

    float _animationTime = 0.5f;  // seconds
    platform::RoutineHandle _openRoutine;
    platform::TweenHandle _scaleTween;
};

}  // namespace rr
