/*
 * Writes the localised text of Key into the label on the same object, on enabling and on each
 * language change until it is disabled.
 */
#include "menus/ui_localized_text.h"

#include "menus/text_fit.h"
#include "platform/localization/localization.h"
#include "platform/loop/engine.h"
#include "platform/objects/game_object.h"
#include "platform/ui/text.h"
#include "shell/localize.h"

namespace rr {

void UILocalizedText::OnEnable() {
    Refresh();
    _languageHandler = platform::Engine::Current().GetLocalization().AddLanguageChangedHandler([this] { Refresh(); });
}

void UILocalizedText::OnDisable() {
    platform::Engine::Current().GetLocalization().RemoveLanguageChangedHandler(_languageHandler);
}

void UILocalizedText::Refresh() {
    auto* label = GetGameObject().GetComponent<platform::ui::Text>();
    if (label == nullptr) return;
    // The label's own size is kept before the first fit can shrink it. Each refresh then fits from
    // that size, so a shorter text in another language gets its full size back.
    if (_fontSize <= 0.0f) _fontSize = label->FontSize;
    label->SetText(Localize(Key));
    if (!label->WordWrap) FitToWidth(*label, _fontSize, MinFontSize);
}

namespace menus {

platform::ui::Text& Localized(platform::ui::Text& label, std::string key) {
    label.GetGameObject().AddComponent<UILocalizedText>(std::move(key));
    return label;
}

}  // namespace menus

}  // namespace rr
