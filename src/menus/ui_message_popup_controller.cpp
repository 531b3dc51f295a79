#include "menus/ui_message_popup_controller.h"

#include <sstream>
#include <string>

#include "menus/text_fit.h"
#include "platform/ui/text.h"

namespace rr {

namespace {

constexpr float kSmallestMessageSize = 24.0f;  // canvas units

std::string LongestWord(const std::string& text) {
    std::istringstream words(text);
    std::string longest;
    for (std::string word; words >> word;) {
        if (word.size() > longest.size()) longest = word;
    }
    return longest;
}

// Wrapping breaks only between words, so a word wider than the box (a file name) would be cut in
// two: the text is made smaller until its longest word fits.
void FitLongestWord(platform::ui::Text& label, float fontSize, const std::string& text) {
    label.SetText(LongestWord(text));
    FitToWidth(label, fontSize, kSmallestMessageSize);
    label.SetText(text);
}

}  // namespace

void UIMessagePopupController::ApplyParameters() {
    const auto* parameters = dynamic_cast<const MessagePopupParameters*>(Parameters.get());
    if (parameters == nullptr) return;
    if (platform::ui::Text* title = _titleLabel.Get()) title->SetText(parameters->Title);
    if (platform::ui::Text* message = _messageLabel.Get()) {
        if (!_messageFontSize) _messageFontSize = message->FontSize;
        FitLongestWord(*message, *_messageFontSize, parameters->Message);
    }
}

}  // namespace rr
