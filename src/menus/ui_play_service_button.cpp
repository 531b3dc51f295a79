/*
 * Starts a sign-in or sign-out on a tap and keeps the caption in step with the state held by
 * PlayServiceManager. OnClick locks the button and makes the request; the manager's complete,
 * failed and sign-out events each lead to UpdateView, which sets the caption and unlocks. The
 * handlers are attached in OnEnable and removed in OnDisable.
 */
#include "menus/ui_play_service_button.h"

#include "platform/localization/localization.h"
#include "platform/loop/engine.h"
#include "platform/ui/text.h"
#include "progression/play_service_manager.h"
#include "shell/localize.h"

namespace rr {

void UIPlayServiceButton::OnEnable() {
    PlayServiceManager& manager = PlayServiceManager::Instance();
    _complete = manager.OnAutentificationComplete.Subscribe([this] { UpdateView(); });
    _failed = manager.OnAutentificationFailed.Subscribe([this] { UpdateView(); });
    _signOut = manager.OnSignOut.Subscribe([this] { UpdateView(); });
    // A language switch from the settings panel re-captions the button at once.
    _languageHandler = platform::Engine::Current().GetLocalization().AddLanguageChangedHandler([this] { ShowCaption(); });
}

void UIPlayServiceButton::OnDisable() {
    PlayServiceManager& manager = PlayServiceManager::Instance();
    manager.OnAutentificationComplete.Unsubscribe(_complete);
    manager.OnAutentificationFailed.Unsubscribe(_failed);
    manager.OnSignOut.Unsubscribe(_signOut);
    platform::Engine::Current().GetLocalization().RemoveLanguageChangedHandler(_languageHandler);
}

// The first caption is read from the manager's current state, since no event need arrive after the
// button appears.
void UIPlayServiceButton::OnStart() { UpdateView(); }

void UIPlayServiceButton::UpdateView() {
    ShowCaption();
    Unlock();
}

// Leaves the lock alone, so a language change during a pending request does not make the button
// tappable again.
void UIPlayServiceButton::ShowCaption() {
    if (platform::ui::Text* label = _label.Get()) {
        label->SetText(Localize(PlayServiceManager::Instance().IsUserAutentificated() ? "MenuSignOut" : "MenuSignIn"));
    }
}

void UIPlayServiceButton::OnClick(const platform::ui::PointerEvent& /*event*/) {
    // Locking comes before the request: if the outcome is raised inside the call, its unlock must
    // come last.
    Lock();
    PlayServiceManager& manager = PlayServiceManager::Instance();
    if (manager.IsUserAutentificated()) {
        manager.SignOut();
    } else {
        manager.AutentificateUser();
    }
}

}  // namespace rr
