#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/objects/component.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/component_ref.h"

namespace platform::ui {
class RawImage;
}

namespace rr {

struct CarInfo;
struct LevelInfo;
struct PopupParameters;
class UIPopupController;

// The popups of one menu scene and what the manager shows them with. Any popup may be absent.
struct UIPopupManagerDef {
    float AnimationTime = 0.5f;                            ///< seconds: backdrop fade and popup animations
    platform::ui::RawImage* BackgroundTilt = nullptr;      ///< the full-screen dimming backdrop
    UIPopupController* LowMoneyPopup = nullptr;            ///< the not-enough-coins warning
    UIPopupController* RatePopup = nullptr;                ///< the rate-the-game offer
    UIPopupController* MessagePopup = nullptr;             ///< the general message
    UIPopupController* CofirmLevelPurchasePopup = nullptr; ///< confirmation of a level purchase
    UIPopupController* CofirmCarPurchasePopup = nullptr;   ///< confirmation of a car purchase
};

// Shows the modal popups of a menu scene: every show operation fades the dimming backdrop in and
// opens its popup with a parameter record; when any popup begins to close, the backdrop fades out.
// One manager per scene, reached through Instance(); when the scene starts it offers the rate popup
// once enough runs have been finished ("RatePopupCount", default 6) and the player chose "Later"
// or nothing yet ("RatePopupStatus", default "Later").
class UIPopupManager final : public platform::Component {
public:
    using CarCallback = std::function<void(const CarInfo&)>;
    using LevelCallback = std::function<void(const LevelInfo&)>;

    static constexpr float kBackdropAlpha = 0.5f;  ///< alpha of the backdrop behind an open popup
    static constexpr int kDefaultRatePopupCount = 6;

    explicit UIPopupManager(const UIPopupManagerDef& def);

    /// The manager of the current scene; nullptr, with the error "No popup manager object in scene!"
    /// logged, when the scene has none.
    static UIPopupManager* Instance();

    /// The level purchase confirmation; confirming runs openLevelCallback with the level.
    void ShowConfirmPopup(LevelCallback openLevelCallback, LevelCallback cancelCallback, const LevelInfo& levelInfo);
    /// The car purchase confirmation; confirming runs openCarCallback with the car.
    void ShowConfirmPopup(CarCallback openCarCallback, CarCallback cancelCallback, const CarInfo& carInfo);
    /// The not-enough-coins warning for delta missing coins.
    void ShowMoneyWarningPopup(std::int64_t delta);
    /// A message with a title.
    void ShowMessagePopup(const std::string& title, const std::string& message);
    /// The rate-the-game offer.
    void ShowRatePopup();

    /// The backdrop (nullptr when the scene has none).
    platform::ui::RawImage* BackgroundTilt() const { return _backgroundTilt.Get(); }
    /// Seconds of the backdrop fade and of every popup animation.
    float AnimationTime() const { return _animationTime; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void Open(UIPopupController* popup, std::shared_ptr<const PopupParameters> parameters, const char* what);
    void ShowTilt();
    void HideTilt();
    std::vector<UIPopupController*> PresentPopups() const;

    static UIPopupManager* _instance;
    static std::weak_ptr<void> _instanceLifetime;  // of _instance's object
    platform::TweenHandle _backgroundTween;
    float _animationTime = 0.5f;  // seconds
    platform::ui::ComponentRef<platform::ui::RawImage> _backgroundTilt;
    platform::ui::ComponentRef<UIPopupController> _lowMoneyPopup;
    platform::ui::ComponentRef<UIPopupController> _ratePopup;
    platform::ui::ComponentRef<UIPopupController> _messagePopup;
    platform::ui::ComponentRef<UIPopupController> _cofirmLevelPurchasePopup;
    platform::ui::ComponentRef<UIPopupController> _cofirmCarPurchasePopup;
    std::vector<std::pair<platform::ui::ComponentRef<UIPopupController>, platform::SubscriptionId>> _hideSubscriptions;
};

}  // namespace rr
