#pragma once

#include <string>
#include <string_view>

namespace rr {

/// The text of a localisation key in the current language (the key itself when it is missing).
const std::string& Localize(std::string_view key);

}  // namespace rr
