#pragma once

#include <vector>

#include "platform/core/event.h"
#include "platform/objects/component.h"
#include "platform/ui/component_ref.h"
#include "progression/upgrade_type.h"

namespace platform::ui {
class Text;
struct PointerEvent;
}  // namespace platform::ui

namespace rr {

struct CarInfo;
struct UpgradeInfo;
class UIBaseButton;

// What the screen gives the upgrade panel.
struct UIUpgradePanelControllerDef {
    platform::ui::Text* TitleLabel = nullptr;        ///< the category's title
    platform::ui::Text* DescriptionLabel = nullptr;  ///< the category's description
    platform::ui::Text* CounterLabel = nullptr;      ///< "bought/total", or the max text
    platform::ui::Text* PriceLabel = nullptr;        ///< price of the step on offer
    UIBaseButton* UpgradeButton = nullptr;           ///< buys the step on offer
};

// The garage's detail panel of one upgrade category of one car: its title and description, how many
// steps are bought, and the first step of the ladder not yet owned with its price and a buy button
// (one tap buys it, no confirmation). Put it on the panel's own object: showing and hiding the panel
// switches that object.
class UIUpgradePanelController final : public platform::Component {
public:
    explicit UIUpgradePanelController(const UIUpgradePanelControllerDef& def);

    /// Shows the panel for this car (none: nothing on offer) and category.
    void Show(const CarInfo* focusedCar, rr::UpgradeType upgradeType);
    /// Hides the panel.
    void Hide();

    /// The step on offer: the first of the ladder not owned; nullptr when the ladder is complete.
    const UpgradeInfo* FocusedUpgrade() const { return _focusedUpgrade; }
    /// The category shown.
    rr::UpgradeType ShownUpgradeType() const { return _upgradeType; }

private:
    void OnStart() override;
    void OnDestroy() override;

    void UpdateView();
    const std::vector<UpgradeInfo>* GetCurrentUpgradeList() const;
    void OnBuyButtonClick(const platform::ui::PointerEvent& event);

    const CarInfo* _focusedCar = nullptr;
    const UpgradeInfo* _focusedUpgrade = nullptr;
    rr::UpgradeType _upgradeType = rr::UpgradeType::None;
    platform::ui::Text* _titleLabel;
    platform::ui::Text* _descriptionLabel;
    platform::ui::Text* _counterLabel;
    platform::ui::Text* _priceLabel;
    platform::ui::ComponentRef<UIBaseButton> _upgradeButton;

    platform::SubscriptionId _buyClick = 0;
};

}  // namespace rr
