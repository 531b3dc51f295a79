#pragma once

#include <string>

#include "platform/core/event.h"
#include "platform/objects/component.h"
#include "platform/ui/pointer_handlers.h"

namespace rr {

// The base of every button of the game that does something: put it on an object with an Image.
// A click is refused while the button is locked or while a scene load is running; an accepted
// click raises OnClickEvent, plays the button click sound and then runs the subclass's OnClick.
class UIBaseButton : public platform::Component, public platform::ui::PointerClickHandler {
public:
    /// Raised with the click data for every accepted click, before the button's own action.
    platform::Event<const platform::ui::PointerEvent&> OnClickEvent;

    /// The pointer-click notification; runs the click steps above.
    void OnPointerClick(const platform::ui::PointerEvent& event) final;
    /// False while locked or while a scene load runs (the click would be refused).
    bool AcceptsClicks() const override;

    /// True while clicks are refused.
    bool IsLocked() const { return _isLocked; }
    /// The analytics event name of this button, set with the scene; nothing reads it.
    void SetAnalyticsEvent(std::string analyticsEvent) { _analyticsEvent = std::move(analyticsEvent); }

protected:
    void Lock() { _isLocked = true; }
    void Unlock() { _isLocked = false; }
    /// The button's own action for an accepted click.
    virtual void OnClick(const platform::ui::PointerEvent& event) = 0;

private:
    bool _isLocked = false;
    std::string _analyticsEvent;
};

}  // namespace rr
