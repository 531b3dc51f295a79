#pragma once

#include <string>

#include "menus/ui_base_button.h"
#include "platform/ui/component_ref.h"

namespace platform::ui {
class Text;
}

namespace rr {

class UILevelScrollController;

// The level menu's play button: acts like a tap on the focused card (goes on to the garage, or
// starts buying a locked level), and captions itself after the card nearest the middle: the play
// text for an owned level, the unlock text for a locked one.
class UIGotoGarageButton final : public UIBaseButton {
public:
    /// labelText is the caption; scrollController the strip it acts on.
    UIGotoGarageButton(platform::ui::Text* labelText, UILevelScrollController* scrollController)
        : _labelText(labelText), _scrollController(scrollController) {}

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnFrame() override;
    void OnClick(const platform::ui::PointerEvent& event) override;
    void FetchTexts();

    bool _locked = false;
    platform::ui::ComponentRef<platform::ui::Text> _labelText;
    platform::ui::ComponentRef<UILevelScrollController> _scrollController;
    std::string _lockedText;
    std::string _startText;
    int _languageHandler = 0;
};

}  // namespace rr
