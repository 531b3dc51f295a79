#pragma once

#include "menus/ui_popup_controller.h"
#include "platform/ui/component_ref.h"

namespace platform::ui {
class Text;
}

namespace rr {

// Asks the player to confirm buying a car; opened with OpenCarPopupParameters.
class UIConfirmCarPurchasePopupController final : public UIPopupController {
public:
    /// priceLabel shows the car's price; may be none.
    explicit UIConfirmCarPurchasePopupController(platform::ui::Text* priceLabel = nullptr) : _priceLabel(priceLabel) {}

    /// Ignored while Locked; runs the confirm callback with the car (when set), then closes.
    void Confirm();
    /// Ignored while Locked; runs the cancel callback with the car (when set), then closes.
    void Cancel();

private:
    void ApplyParameters() override;

    platform::ui::ComponentRef<platform::ui::Text> _priceLabel;
};

}  // namespace rr
