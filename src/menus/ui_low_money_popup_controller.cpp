/*
 * Fills the popup's label from its parameters: the localised format is looked up, the missing
 * amount put in, and the result shown.
 */
#include "menus/ui_low_money_popup_controller.h"

#include "platform/ui/text.h"
#include "shell/localize.h"

namespace rr {

std::string UILowMoneyPopupController::FormatDelta(std::string_view format, std::int64_t delta) {
    std::string text(format);
    constexpr std::string_view kPlaceholder = "{0}";
    const std::size_t at = text.find(kPlaceholder);
    // "Need {0} more" with 250 becomes "Need 250 more"; a second placeholder would stay as it is.
    if (at != std::string::npos) text.replace(at, kPlaceholder.size(), std::to_string(delta));
    return text;
}

void UILowMoneyPopupController::ApplyParameters() {
    const auto* parameters = dynamic_cast<const LowMoneyPopupParameters*>(Parameters.get());
    // Absent parameters, or those of another popup type, leave the label unchanged.
    if (parameters == nullptr) return;
    if (platform::ui::Text* label = _label.Get()) {
        label->SetText(FormatDelta(Localize(_labelLocalizationKey), parameters->Delta));
    }
}

}  // namespace rr
