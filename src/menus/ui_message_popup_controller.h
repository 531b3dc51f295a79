#pragma once

#include <optional>

#include "menus/ui_popup_controller.h"
#include "platform/ui/component_ref.h"

namespace platform::ui {
class Text;
}

namespace rr {

// A general message with a title; opened with MessagePopupParameters.
class UIMessagePopupController final : public UIPopupController {
public:
    UIMessagePopupController(platform::ui::Text* titleLabel, platform::ui::Text* messageLabel)
        : _titleLabel(titleLabel), _messageLabel(messageLabel) {}

private:
    void ApplyParameters() override;

    platform::ui::ComponentRef<platform::ui::Text> _titleLabel;
    platform::ui::ComponentRef<platform::ui::Text> _messageLabel;
    std::optional<float> _messageFontSize;  // the label's own size, before any message shrank it
};

}  // namespace rr
