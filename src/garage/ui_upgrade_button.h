#pragma once

#include <memory>
#include <vector>

#include "menus/ui_base_button.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/tweens/tweens.h"
#include "progression/upgrade_type.h"

namespace platform {
class Texture;
}
namespace platform::ui {
class Image;
class RawImage;
class Text;
}  // namespace platform::ui

namespace rr {

// What the screen gives an upgrade category button.
struct UIUpgradeButtonDef {
    rr::UpgradeType UpgradeType = rr::UpgradeType::None;    ///< the category of the button
    std::vector<platform::ui::RawImage*> Toggles;           ///< the step marks, one per buyable step
    std::shared_ptr<platform::Texture> ToggleActive;        ///< picture of the mark of a bought step
    std::shared_ptr<platform::Texture> ToggleInactive;      ///< picture of the mark of a step not bought
    platform::ui::Image* Icon = nullptr;                    ///< the category's icon (display only)
    platform::ui::Text* PriceLabel = nullptr;               ///< price of the next step, or the max text
    platform::Color SelectedColor{1.0f, 0.8f, 0.3f, 1.0f};  ///< background while the category is open
};

// One upgrade category in the garage's row: a mark per buyable step of the category's ladder (lit
// for the steps bought) and the price of the next step. Put it on an object whose Image is the
// button's background; that image and its colour are taken when the button is created.
class UIUpgradeButton final : public UIBaseButton {
public:
    /// Seconds of the little pop a button gives when it is selected.
    static constexpr float kSelectPopTime = 0.09f;
    /// Scale at the top of that pop.
    static constexpr float kSelectPopScale = 1.03f;  // stays clear of neighbours 3 units away

    explicit UIUpgradeButton(UIUpgradeButtonDef def);

    /// The category of this button.
    rr::UpgradeType UpgradeType() const { return _upgradeType; }

    /// Raised with the button's category for every accepted click (after the base button's own
    /// click event, which carries the click data).
    platform::Event<rr::UpgradeType> OnClickEvent;

    /// Shows togglesMax marks (at most as many as the button has), the first togglesCount of them
    /// lit, and "$" with the price, or the "GarageMaxLevel" text when price is 0 or less.
    void UpdateView(int togglesCount, int togglesMax, int price);
    /// The background takes the selected colour, or its colour at creation.
    void SetSelected(bool selected);

protected:
    void OnClick(const platform::ui::PointerEvent& event) override;

private:
    void OnCreate() override;
    void OnDisable() override;
    void Pop();

    rr::UpgradeType _upgradeType;
    std::vector<platform::ui::RawImage*> _toggles;
    std::shared_ptr<platform::Texture> _toggleActive;
    std::shared_ptr<platform::Texture> _toggleInactive;
    platform::ui::Image* _icon;
    platform::ui::Text* _priceLabel;
    platform::Color _selectedColor;
    platform::Color _normalColor = platform::Color::White();
    platform::ui::Image* _background = nullptr;

    bool _selected = false;
    platform::TweenHandle _popTween;
};

}  // namespace rr
