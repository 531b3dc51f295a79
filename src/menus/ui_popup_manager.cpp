/*
 * Runs a menu scene's modal popups over one shared backdrop. The Show methods hand their popup,
 * with a parameter record where it needs one, to Open, which fades the backdrop in and then shows
 * the popup. The way back is driven by events: OnCreate ties HideTilt to the OnHideBegin of each
 * popup present, so a popup can close itself without knowing the manager. Both fades share one
 * tween handle, and starting either cancels the other.
 */
#include "menus/ui_popup_manager.h"

#include "menus/popup_parameters.h"
#include "menus/ui_popup_controller.h"
#include "menus/ui_rate_popup_controller.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/ui_tweens.h"
#include "progression/app_stat.h"
#include "progression/inventory_service.h"
#include "shell/localize.h"

namespace rr {

UIPopupManager* UIPopupManager::_instance = nullptr;
// Lets Instance detect that the manager's object is gone even while the raw pointer is still set.
std::weak_ptr<void> UIPopupManager::_instanceLifetime;

UIPopupManager::UIPopupManager(const UIPopupManagerDef& def)
    : _animationTime(def.AnimationTime),
      _backgroundTilt(def.BackgroundTilt),
      _lowMoneyPopup(def.LowMoneyPopup),
      _ratePopup(def.RatePopup),
      _messagePopup(def.MessagePopup),
      _cofirmLevelPurchasePopup(def.CofirmLevelPurchasePopup),
      _cofirmCarPurchasePopup(def.CofirmCarPurchasePopup) {}

UIPopupManager* UIPopupManager::Instance() {
    if (_instance == nullptr || _instanceLifetime.expired()) {
        _instance = nullptr;
        platform::Log::Error("No popup manager object in scene!");
        return nullptr;
    }
    return _instance;
}

void UIPopupManager::OnCreate() {
    _instance = this;
    _instanceLifetime = GetGameObject().LifetimeToken();
    for (UIPopupController* popup : PresentPopups()) {
        // The popup reference is stored beside its subscription id because a popup can be gone
        // before the manager; OnDestroy then skips it.
        _hideSubscriptions.emplace_back(popup, popup->OnHideBegin.Subscribe([this] { HideTilt(); }));
    }
}

void UIPopupManager::OnStart() {
    if (platform::ui::RawImage* tilt = _backgroundTilt.Get()) tilt->GetGameObject().SetActive(false);
    // Deactivated directly rather than through Hide, so no OnHideBegin is raised and no backdrop
    // fade or shrink starts for popups that were never opened.
    for (UIPopupController* popup : PresentPopups()) popup->GetGameObject().SetActive(false);

    // Telling the player that part of the saved progress was lost comes first; the rate offer waits
    // for another scene.
    if (_messagePopup) {
        // The notice is taken only if this scene has a message popup; a scene that cannot show it
        // leaves it untaken.
        if (const std::optional<std::string> kept = InventoryService::TakeSalvageNotice()) {
            // An empty text leaves the message alone; otherwise the text follows on a line of its
            // own.
            ShowMessagePopup(Localize("PopupSalvageTitle"),
                             Localize("PopupSalvageMessage") + (kept->empty() ? "" : "\n" + *kept));
            return;
        }
    }
    // With nothing stored, the threshold is 6 and the status counts as "Later": 5 finished
    // sessions bring no offer, 6 do. Choosing "Later" at 6 raises the threshold to 6 + 12 = 18. A
    // stored "Done" or "Never" fails the second test whatever the count.
    if (_ratePopup && AppStat::CompletedGameplaySessions() >=
                          AppStat::GetIntValue(UIRatePopupController::kCountKey, kDefaultRatePopupCount) &&
        AppStat::GetStringValue(UIRatePopupController::kStatusKey, "Later") == "Later") {
        ShowRatePopup();
    }
}

void UIPopupManager::OnDestroy() {
    for (auto& [popup, id] : _hideSubscriptions) {
        if (UIPopupController* live = popup.Get()) live->OnHideBegin.Unsubscribe(id);
    }
    _hideSubscriptions.clear();
    if (_backgroundTween) platform::Engine::Current().GetTweens().Cancel(_backgroundTween);
    // Another manager may have registered itself before this one is destroyed, and its
    // registration must survive.
    if (_instance == this) _instance = nullptr;
}

void UIPopupManager::ShowConfirmPopup(LevelCallback openLevelCallback, LevelCallback cancelCallback,
                                      const LevelInfo& levelInfo) {
    // The record takes the cancel callback before the open one, the reverse of this method's
    // order. Both have the same type, so swapping them would still compile. The car version below
    // follows the same order.
    Open(_cofirmLevelPurchasePopup.Get(),
         std::make_shared<OpenLevelPopupParameters>(levelInfo, std::move(cancelCallback), std::move(openLevelCallback)),
         "level purchase confirmation");
}

void UIPopupManager::ShowConfirmPopup(CarCallback openCarCallback, CarCallback cancelCallback, const CarInfo& carInfo) {
    Open(_cofirmCarPurchasePopup.Get(),
         std::make_shared<OpenCarPopupParameters>(carInfo, std::move(cancelCallback), std::move(openCarCallback)),
         "car purchase confirmation");
}

void UIPopupManager::ShowMoneyWarningPopup(std::int64_t delta) {
    Open(_lowMoneyPopup.Get(), std::make_shared<LowMoneyPopupParameters>(delta), "not-enough-coins warning");
}

void UIPopupManager::ShowMessagePopup(const std::string& title, const std::string& message) {
    Open(_messagePopup.Get(), std::make_shared<MessagePopupParameters>(title, message), "message");
}

// The rate offer has no parameter record, so the popup's Parameters stay null while it is open.
void UIPopupManager::ShowRatePopup() { Open(_ratePopup.Get(), nullptr, "rate offer"); }

void UIPopupManager::Open(UIPopupController* popup, std::shared_ptr<const PopupParameters> parameters,
                          const char* what) {
    // Without its popup the backdrop would stay up and take every touch: the screen would lock.
    if (popup == nullptr) {
        platform::Log::Error(std::string("This scene has no ") + what + " popup; nothing is shown");
        return;
    }
    ShowTilt();
    popup->Show(std::move(parameters), _animationTime);
}

void UIPopupManager::ShowTilt() {
    platform::Tweens& tweens = platform::Engine::Current().GetTweens();
    if (_backgroundTween) tweens.Cancel(_backgroundTween);
    platform::ui::RawImage* tilt = _backgroundTilt.Get();
    if (tilt == nullptr) return;
    tilt->GetGameObject().SetActive(true);
    // Each opening fades from fully clear to 0.5, even when the backdrop was already dimmed or
    // halfway through fading out.
    tilt->SetAlpha(0.0f);
    _backgroundTween = platform::ui::TweenAlpha(*tilt, kBackdropAlpha, _animationTime).SetEase(platform::Ease::Linear).Handle();
}

void UIPopupManager::HideTilt() {
    platform::Tweens& tweens = platform::Engine::Current().GetTweens();
    if (_backgroundTween) tweens.Cancel(_backgroundTween);
    platform::ui::RawImage* tilt = _backgroundTilt.Get();
    if (tilt == nullptr) return;
    platform::Tween& tween = platform::ui::TweenAlpha(*tilt, 0.0f, _animationTime).SetEase(platform::Ease::Linear);
    tween.OnComplete([this] {
        _backgroundTween = {};
        // The reference is resolved again because the backdrop may have been destroyed since the
        // fade began.
        if (platform::ui::RawImage* live = _backgroundTilt.Get()) live->GetGameObject().SetActive(false);
    });
    _backgroundTween = tween.Handle();
}

// Slots that resolve to nothing are left out, so callers can use the pointers without null checks.
std::vector<UIPopupController*> UIPopupManager::PresentPopups() const {
    std::vector<UIPopupController*> present;
    for (const auto* slot : {&_lowMoneyPopup, &_ratePopup, &_messagePopup, &_cofirmLevelPurchasePopup,
                             &_cofirmCarPurchasePopup}) {
        if (UIPopupController* popup = slot->Get()) present.push_back(popup);
    }
    return present;
}

}  // namespace rr
