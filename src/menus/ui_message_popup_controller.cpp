#include "menus/ui_message_popup_controller.h"

#include "platform/ui/text.h"

namespace rr {

void UIMessagePopupController::ApplyParameters() {
    const auto* parameters = dynamic_cast<const MessagePopupParameters*>(Parameters.get());
    if (parameters == nullptr) return;
    if (platform::ui::Text* title = _titleLabel.Get()) title->SetText(parameters->Title);
    if (platform::ui::Text* message = _messageLabel.Get()) message->SetText(parameters->Message);
}

}  // namespace rr
