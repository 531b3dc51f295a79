#pragma once

#include <string>

#include "shell/ui_kit/placement.h"

namespace platform {
class GameObject;
}
namespace platform::ui {
class Text;
}

namespace rr::menus {

/// The coin counter: a dark pill with the coin icon and the balance of "Coin", which flashes on
/// every change (UICurrencyBalanceController). The label is named name + "Label".
platform::ui::Text& AddCoinBalance(platform::GameObject& parent, std::string name,
                                   const ui::Placement& placement);

}  // namespace rr::menus
