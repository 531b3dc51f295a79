#pragma once

#include <string>
#include <vector>

#include "garage/inventory_handler.h"
#include "platform/objects/component.h"
#include "platform/ui/component_ref.h"
#include "progression/upgrade_type.h"

namespace platform {
class GameObject;
}

namespace rr {

struct CarInfo;
class UICarPanelController;
class UIBaseButton;
class UICarSelector;
class UIUpgradeButton;
class UIUpgradePanelController;

// What the screen gives the garage panel. Every entry may be none.
struct UIGaragePanelControllerDef {
    UIUpgradePanelController* UpgradePanel = nullptr;  ///< the upgrade detail panel
    UICarPanelController* CarPanel = nullptr;          ///< the car panel
    /// The row of category buttons (an object with a horizontal layout group).
    platform::GameObject* UpgradeCategoryPanel = nullptr;
    std::vector<UIUpgradeButton*> UpgradeButtons;    ///< one button per upgrade category
    platform::GameObject* PreviousButton = nullptr;  ///< its click runs PreviousCar
    platform::GameObject* NextButton = nullptr;      ///< its click runs NextCar
    platform::GameObject* Locker = nullptr;          ///< lock overlay shown for a car not owned
    UICarSelector* CarSelector = nullptr;            ///< the car display
    platform::GameObject* StartButton = nullptr;     ///< starts the level; shown for an owned car
};

// The garage screen's controller: which catalogue car is in focus, browsing to the previous and
// next car, the lock overlay, the start button, the row of upgrade category buttons, and the swap
// between the car panel and the upgrade panel (exactly one of them is shown). An owned car in focus
// becomes the selected car of the gameplay context.
class UIGaragePanelController final : public platform::Component {
public:
    /// Category row layout for screens narrower than this aspect (width / height) ...
    static constexpr float kWideAspect = 1.6f;
    static constexpr float kNarrowSpacing = 3.0f;  ///< canvas units
    static constexpr int kNarrowPaddingSide = 4;   ///< canvas units, left and right
    /// ... and for this aspect and wider.
    static constexpr float kWideSpacing = 35.0f;  ///< canvas units
    static constexpr int kWidePaddingSide = 20;   ///< canvas units, left and right
    static constexpr int kPaddingTopBottom = 5;   ///< canvas units, both cases

    explicit UIGaragePanelController(UIGaragePanelControllerDef def);

    /// Focuses the next catalogue car (stays on the last one) and shows the car panel again.
    void NextCar();
    /// Focuses the previous catalogue car (stays on the first one) and shows the car panel again.
    void PreviousCar();

    /// The car in focus, or nullptr before the screen starts or with an empty catalogue.
    const CarInfo* FocusedCar() const { return _focusedCar; }

private:
    // A navigation button's click bound to NextCar or PreviousCar.
    struct NavBinding {
        platform::ui::ComponentRef<UIBaseButton> button;
        platform::SubscriptionId subscription = 0;
    };

    void OnEnable() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;
    void OnDestroy() override;

    void SetFocusedCar(const CarInfo* car);
    void OnUpgradeClick(rr::UpgradeType upgradeType);
    void OnCarPurchased(const std::string& carId);
    void OnUpgradePurchased(const std::string& carId, const std::string& upgradeId);
    void UpdateUpgadeButtons();
    void InitView();
    void UpdateNavButtons();
    void ConfigureUpgradePanel();
    void ResetUpgradePanel();
    void ShowCarPanel();
    int FocusedIndex() const;
    void FocusIndex(int index);
    void BindNavButton(platform::GameObject* object, NavBinding& binding,
                       void (UIGaragePanelController::*action)());

    const CarInfo* _focusedCar = nullptr;
    UIUpgradePanelController* _upgradePanel;
    UICarPanelController* _carPanel;
    platform::GameObject* _upgradeCategoryPanel;
    std::vector<UIUpgradeButton*> _upgradeButtons;
    platform::GameObject* _previousButton;
    platform::GameObject* _nextButton;
    platform::GameObject* _locker;
    UICarSelector* _carSelector;
    platform::GameObject* _startButton;
    int _rowLaidOutForWidth = 0;   // screen pixels the category row was laid out for
    int _rowLaidOutForHeight = 0;  // (the window can change size while the garage is open)

    std::vector<platform::SubscriptionId> _upgradeClicks;  // one per entry of _upgradeButtons
    NavBinding _previousClick;
    NavBinding _nextClick;
    InventoryHandler<const std::string&> _carPurchased{&InventoryService::OnCarPurchased};
    InventoryHandler<const std::string&, const std::string&> _upgradePurchased{
        &InventoryService::OnUpgradePurchased};
};

}  // namespace rr
