#pragma once

#include <string>

#include "platform/objects/component.h"

namespace platform::ui {
class Text;
}

namespace rr {

// Keeps a label in the current language: shows the text of its key when enabled and again after
// every language switch. When the text is wider than the label's box the font is made smaller
// (down to MinFontSize) so that it fits. Put it on the label's object.
class UILocalizedText final : public platform::Component {
public:
    explicit UILocalizedText(std::string key) : Key(std::move(key)) {}

    /// The localisation key shown.
    std::string Key;
    /// Smallest em height in canvas units the label may shrink to.
    float MinFontSize = 24.0f;

    /// Shows the key's text now, fitted to the box.
    void Refresh();

private:
    void OnEnable() override;
    void OnDisable() override;

    float _fontSize = 0.0f;  // the label's own em height, canvas units; 0 until first shown
    int _languageHandler = 0;
};

namespace menus {
/// Keeps a label in the current language (puts a UILocalizedText on it); returns the label.
platform::ui::Text& Localized(platform::ui::Text& label, std::string key);
}  // namespace menus

}  // namespace rr
