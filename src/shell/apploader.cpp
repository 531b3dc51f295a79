#include "shell/apploader.h"

#include "platform/localization/localization.h"
#include "platform/loop/engine.h"
#include "platform/storage/settings_store.h"
#include "shell/scene_loader.h"

namespace rr {

void Apploader::SettleLanguage() {
    platform::Engine& engine = platform::Engine::Current();
    platform::Localization& localization = engine.GetLocalization();
    platform::SettingsStore& settings = engine.Settings();

    const std::string userLanguage = localization.DeviceLanguage();
    const std::string stored = settings.GetString(kLanguageKey, "none");
    if (stored == "none") {
        const std::string chosen =
            localization.IsSupported(userLanguage) ? userLanguage : localization.DefaultLanguage();
        settings.SetString(kLanguageKey, chosen);
        localization.SetLanguage(chosen);
    } else if (localization.IsSupported(stored)) {
        localization.SetLanguage(stored);
    } else {
        localization.SetLanguage(localization.DefaultLanguage());  // the stored code stays as it is
    }
}

void Apploader::OnStart() { StartRoutine(StartUp()); }

platform::Routine Apploader::StartUp() {
    SettleLanguage();
    co_await platform::EndOfFrame();
    // The start scenes load while the splash is up; the first menu appears as it ends.
    SceneLoader::Instance().LoadLevelsBehind(_scenesToLoad, _splashTimeout);
}

}  // namespace rr
