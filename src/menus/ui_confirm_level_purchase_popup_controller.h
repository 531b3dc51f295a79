#pragma once

#include "menus/ui_popup_controller.h"

namespace rr {

// Asks the player to confirm buying a level; opened with OpenLevelPopupParameters. Its texts are
// fixed when the scene is built.
class UIConfirmLevelPurchasePopupController final : public UIPopupController {
public:
    /// Ignored while Locked; runs the confirm callback with the level (when set), then closes.
    void Confirm();
    /// Ignored while Locked; runs the cancel callback with the level (when set), then closes.
    void Cancel();
};

}  // namespace rr
