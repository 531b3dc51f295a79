/*
 * Hands two platform services their game-drawn dialogs, and leaves a headless run untouched.
 */
#include "ads/platform_dialogs.h"

#include <memory>

#include "ads/game_services_dialogs.h"
#include "ads/test_advert_overlay.h"
#include "platform/loop/engine.h"
#include "platform/objects/game_object.h"
#include "platform/services/engine_services.h"

namespace rr {

void InstallPlatformDialogs(platform::GameObject& object) {
    if (platform::Engine::Current().Config().headless) return;
    object.AddComponent<TestAdvertOverlay>().Install();
    // The services take ownership of these dialogs, while the advert overlay above belongs to the
    // object.
    platform::EngineServices::Current().GameServices().SetUi(std::make_unique<GameServicesDialogs>());
}

}  // namespace rr
