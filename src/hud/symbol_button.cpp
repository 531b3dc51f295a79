#include "hud/symbol_button.h"

#include "hud/ui_action_button.h"
#include "platform/objects/game_object.h"
#include "shell/ui_kit/buttons.h"
#include "shell/ui_kit/labels.h"

namespace rr::hud {

namespace {
constexpr float kCaptionFontSize = 40.0f;
constexpr float kCaptionOverhang = 120.0f;  // canvas units the word's box is wider than the button
constexpr float kCaptionGap = 8.0f;         // canvas units below the button
}  // namespace

UIActionButton& AddSymbolButton(platform::GameObject& parent, std::string name, std::string_view sprite,
                                const ui::Placement& placement, std::string caption) {
    auto& button = ui::AddRoundButton<UIActionButton>(parent, std::move(name), sprite, placement);
    // The word hangs under the symbol and is not part of the touch target.
    if (!caption.empty())
        ui::AddCaptionBelow(button.GetGameObject(), std::move(caption), kCaptionFontSize,
                            placement.size.x + kCaptionOverhang, kCaptionGap);
    return button;
}

}  // namespace rr::hud
