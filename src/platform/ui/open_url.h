#pragma once

#include <string_view>

namespace platform {

/// Opens an http:// or https:// address in the system's browser. Any other address (file:,
/// javascript:, a bare word, one with spaces or control characters) is refused with a logged
/// error. Also false, with a logged error, when the system has no opener (xdg-open on PATH) or the
/// opener could not be started; true means the opener was started, not that a page appeared.
bool OpenUrl(std::string_view url);

/// True when the address is one OpenUrl would pass on: http or https (any letter case), a host
/// part, and no spaces, control characters or NULs.
bool IsOpenableUrl(std::string_view url);

}  // namespace platform
