#pragma once

#include <string>

#include "garage/inventory_handler.h"
#include "platform/core/event.h"
#include "platform/objects/component.h"
#include "platform/ui/component_ref.h"

namespace platform {
class GameObject;
}
namespace platform::ui {
class Text;
struct PointerEvent;
}  // namespace platform::ui

namespace rr {

struct CarInfo;
class UIBaseButton;

// What the screen gives the car panel.
struct UICarPanelControllerDef {
    platform::ui::Text* TitleLabel = nullptr;        ///< the car's name
    platform::ui::Text* DescriptionLabel = nullptr;  ///< the car's description
    platform::ui::Text* PriceLabel = nullptr;        ///< the price of a locked car
    UIBaseButton* UnlockButton = nullptr;            ///< buys the car
    platform::GameObject* OwnedHint = nullptr;  ///< shown instead of the price for an owned car; may be none
};

// The garage's panel about the car in focus: its name and description, and for a car not owned its
// price and an unlock button (which starts buying it: a confirmation or the not-enough-coins popup);
// an owned car shows a hint in their place.
// Put it on the panel's own object: showing and hiding the panel switches that object.
class UICarPanelController final : public platform::Component {
public:
    explicit UICarPanelController(const UICarPanelControllerDef& def);

    /// Shows the panel about this car (none: empty texts, nothing to buy).
    void Show(const CarInfo* focusedCar);
    /// Hides the panel.
    void Hide();

    /// The car described.
    const CarInfo* FocusedCar() const { return _focusedCar; }

private:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

    void UpdateView();
    void OnCarPurchased(const std::string& carId);
    void OnBuyButtonClick(const platform::ui::PointerEvent& event);

    const CarInfo* _focusedCar = nullptr;
    platform::ui::Text* _titleLabel;
    platform::ui::Text* _descriptionLabel;
    platform::ui::Text* _priceLabel;
    platform::ui::ComponentRef<UIBaseButton> _unlockButton;
    platform::GameObject* _ownedHint;

    InventoryHandler<const std::string&> _carPurchased{&InventoryService::OnCarPurchased};
    platform::SubscriptionId _buyClick = 0;
};

}  // namespace rr
