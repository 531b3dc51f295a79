/*
 * Runs a window's backdrop fade alongside its panel's grow and shrink animations. Open starts both
 * with the same duration. Close only asks the panel to hide; the panel's OnHideBegin event then
 * leads to FadeOut, so the backdrop also fades when something else closes the panel. The end of
 * that fade is what marks the window closed and deactivates its root.
 */
#include "menus/ui_panel_window.h"

#include "menus/ui_popup_controller.h"
#include "platform/loop/engine.h"
#include "platform/objects/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_tweens.h"

namespace rr {

UIPanelWindow::UIPanelWindow(platform::ui::Graphic* backdrop, UIPopupController* panel, float animationTime)
    : _backdrop(backdrop), _panel(panel), _animationTime(animationTime) {}

void UIPanelWindow::OnCreate() {
    if (UIPopupController* panel = _panel.Get()) _hideBegin = panel->OnHideBegin.Subscribe([this] { FadeOut(); });
}

void UIPanelWindow::OnStart() {
    // Open can run before the first start; a window already opened by then has to stay visible.
    if (!_open) GetGameObject().SetActive(false);
}

void UIPanelWindow::OnDestroy() {
    if (UIPopupController* panel = _panel.Get()) panel->OnHideBegin.Unsubscribe(_hideBegin);
    if (_backdropTween) platform::Engine::Current().GetTweens().Cancel(_backdropTween);
}

void UIPanelWindow::Open() {
    UIPopupController* panel = _panel.Get();
    if (panel == nullptr) return;
    _open = true;
    GetGameObject().SetActive(true);
    // A fade-out still under way would otherwise reach its completion step and deactivate the
    // window that has just been reopened.
    if (_backdropTween) platform::Engine::Current().GetTweens().Cancel(_backdropTween);
    if (platform::ui::Graphic* backdrop = _backdrop.Get()) {
        backdrop->SetAlpha(0.0f);
        _backdropTween = platform::ui::TweenAlpha(*backdrop, kBackdropAlpha, _animationTime).Handle();
    }
    panel->Show(nullptr, _animationTime);
}

void UIPanelWindow::Close() {
    if (UIPopupController* panel = _panel.Get()) panel->Hide();
}

void UIPanelWindow::FadeOut() {
    if (_backdropTween) platform::Engine::Current().GetTweens().Cancel(_backdropTween);
    platform::ui::Graphic* backdrop = _backdrop.Get();
    if (backdrop == nullptr) return;
    platform::Tween& tween = platform::ui::TweenAlpha(*backdrop, 0.0f, _animationTime);
    tween.OnComplete([this] {
        // The finished tween's handle is cleared so that a later Open or OnDestroy does not try to
        // cancel it.
        _backdropTween = {};
        _open = false;
        GetGameObject().SetActive(false);
    });
    _backdropTween = tween.Handle();
}

}  // namespace rr
