#include "platform/platform_systems.h"

#include "platform/loop/engine.h"

namespace platform {

void AddPlatformSystems(Engine& /*engine*/) {
    // The media systems register here as they land.
}

}  // namespace platform
