#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "menus/ui_popup_controller.h"
#include "platform/ui/component_ref.h"

namespace platform::ui {
class Text;
}

namespace rr {

// Tells the player how many coins are missing; opened with LowMoneyPopupParameters.
class UILowMoneyPopupController final : public UIPopupController {
public:
    /// labelLocalizationKey names the message format, whose "{0}" takes the missing coins.
    UILowMoneyPopupController(std::string labelLocalizationKey, platform::ui::Text* label)
        : _labelLocalizationKey(std::move(labelLocalizationKey)), _label(label) {}

    /// Closes the popup.
    void Cancel() { Hide(); }

    /// The format with its first "{0}" replaced by the number (the format itself when it has none).
    static std::string FormatDelta(std::string_view format, std::int64_t delta);

private:
    void ApplyParameters() override;

    std::string _labelLocalizationKey;
    platform::ui::ComponentRef<platform::ui::Text> _label;
};

}  // namespace rr
