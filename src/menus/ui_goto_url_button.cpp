/*
 * Hands the address chosen by TargetUrl() to the platform on a click.
 */
#include "menus/ui_goto_url_button.h"

#include "platform/ui/open_url.h"

namespace rr {

void UIGotoUrlButton::OnClick(const platform::ui::PointerEvent& /*event*/) { platform::OpenUrl(TargetUrl()); }

}  // namespace rr
