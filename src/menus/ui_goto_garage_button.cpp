/*
 * Keeps a button's caption in step with the level strip and passes clicks on to the strip's
 * focused item. Both captions are cached, so the per-frame check only compares lock states and
 * writes the label when the state changes.
 */
#include "menus/ui_goto_garage_button.h"

#include "menus/ui_level_scroll_controller.h"
#include "menus/ui_level_view.h"
#include "platform/localization/localization.h"
#include "platform/loop/engine.h"
#include "platform/ui/text.h"
#include "shell/localize.h"

namespace rr {

void UIGotoGarageButton::OnEnable() {
    // A language switch from the settings panel re-captions the button at once.
    _languageHandler = platform::Engine::Current().GetLocalization().AddLanguageChangedHandler([this] {
        // The cached texts are still in the old language, so they are fetched again before the
        // label is written.
        FetchTexts();
        platform::ui::Text* label = _labelText.Get();
        if (label != nullptr) label->SetText(_locked ? _lockedText : _startText);
    });
}

void UIGotoGarageButton::OnDisable() {
    // The handler captures this, so it must not stay registered after the button is disabled.
    platform::Engine::Current().GetLocalization().RemoveLanguageChangedHandler(_languageHandler);
}

void UIGotoGarageButton::OnStart() { FetchTexts(); }

void UIGotoGarageButton::FetchTexts() {
    _lockedText = Localize("MenuUnlock");
    _startText = Localize("MenuPlayButton");
}

void UIGotoGarageButton::OnFrame() {
    UILevelScrollController* strip = _scrollController.Get();
    const UILevelView* closest = strip != nullptr ? strip->ClosestItem() : nullptr;
    if (closest == nullptr || closest->IsLocked == _locked) return;
    _locked = closest->IsLocked;
    if (platform::ui::Text* label = _labelText.Get()) label->SetText(_locked ? _lockedText : _startText);
}

void UIGotoGarageButton::OnClick(const platform::ui::PointerEvent& event) {
    // Staying locked while the click is forwarded makes this button refuse a second click raised
    // meanwhile.
    Lock();
    if (UILevelScrollController* strip = _scrollController.Get()) {
        if (UILevelView* focused = strip->FocusedItem()) focused->OnPointerClick(event);
    }
    Unlock();
}

}  // namespace rr
