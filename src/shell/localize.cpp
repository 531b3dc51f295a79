/*
 * Looks the key up afresh on each call, through the current engine's localization.
 */
#include "shell/localize.h"

#include "platform/localization/localization.h"
#include "platform/loop/engine.h"

namespace rr {

const std::string& Localize(std::string_view key) {
    return platform::Engine::Current().GetLocalization().Text(key);
}

}  // namespace rr
