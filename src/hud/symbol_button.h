#pragma once

#include <string>
#include <string_view>

#include "shell/ui_kit/placement.h"

namespace platform {
class GameObject;
}

namespace rr {

class UIActionButton;

namespace hud {

/// A round symbol button of the level's windows with its word underneath in panel text (the word
/// may be empty).
UIActionButton& AddSymbolButton(platform::GameObject& parent, std::string name, std::string_view sprite,
                                const ui::Placement& placement, std::string caption);

}  // namespace hud
}  // namespace rr
