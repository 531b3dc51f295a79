/*
 * Builds three scenes in code and registers each builder under its scene name. The boot builder
 * puts up the splash, creates the scene loader with its full-screen overlay and gives the
 * Apploader the scenes to load next. The services builder creates the objects marked to outlive
 * scene changes, and the loader builder makes the progress screen. Components receive raw pointers
 * to nodes built in the same function, so those nodes have to exist before they are handed over.
 */
#include "app/shell_scenes.h"

#include "ads/ads_manager_builder.h"
#include "ads/cross_promotion_builder.h"
#include "ads/platform_dialogs.h"
#include "platform/loop/engine.h"
#include "platform/scenes/scene_manager.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"
#include "progression/app_stat.h"
#include "progression/inventory_service.h"
#include "shell/apploader.h"
#include "shell/diagnostics_toggle.h"
#include "shell/frames_per_second.h"
#include "shell/loader_progress_bar.h"
#include "shell/localize.h"
#include "shell/reveal_after_first_frame.h"
#include "shell/scene_loader.h"
#include "shell/scene_names.h"
#include "shell/sound_manager.h"
#include "shell/ui_kit/nodes.h"

namespace rr {

namespace {
constexpr float kTransitionTime = 0.35f;  // seconds per fade

void BuildBoot(platform::Scene& scene) {
    // Canvas orders stack the shell: 0 for the splash, 10 for the loader screen and 1000 for the
    // loader's overlay, which therefore covers both.
    platform::GameObject& canvas = ui::MakeCanvas(scene.CreateObject("SplashCanvas"), 0);
    // The first frame shows the splash's sky colour only; its pictures follow in the next one.
    ui::Node(canvas, "SplashSky", ui::Placement::Fill())
        .AddComponent<platform::ui::RawImage>()
        .SetColor(platform::Color::FromHex("#47b8ee"));
    // Both pictures hang under one node so that a single SetActive call hides or shows them
    // together.
    platform::GameObject& pictures = ui::Node(canvas, "SplashPictures", ui::Placement::Fill());
    ui::AddImage(pictures, "SplashBackground", "Sprites/UI/splash_background", ui::Placement::Fill());
    ui::AddImage(pictures, "Logo", "Sprites/UI/logo", ui::Placement::At({0.5f, 0.58f}, {0, 0}, {1200, 400}));
    pictures.SetActive(false);
    // The component sits on the canvas, which stays active, and not on the hidden node it has to
    // reveal.
    canvas.AddComponent<RevealAfterFirstFrame>().SetTarget(&pictures);

    platform::GameObject& loaderObject = scene.CreateObject("SceneLoader");
    auto& loader = loaderObject.AddComponent<SceneLoader>();
    // The overlay is a child of the loader's own object, so the canvas and image pointers passed
    // to Configure belong to the same hierarchy as the loader that keeps using them.
    platform::GameObject& overlayCanvas = ui::MakeCanvas(loaderObject.CreateChild("LoaderCanvas"), 1000);
    platform::GameObject& overlay = ui::Node(overlayCanvas, "LoaderOverlay", ui::Placement::Fill());
    auto& image = overlay.AddComponent<platform::ui::RawImage>();
    image.SetColor(platform::Color::FromHex("#1b1530"));
    loader.Configure(scenes::kLoader, kTransitionTime, &overlayCanvas, &image);

    auto& apploader = scene.CreateObject("Apploader").AddComponent<Apploader>();
    // Services stands before the level menu in the list, because the menu relies on objects which
    // that scene creates.
    apploader._scenesToLoad = {scenes::kServices, scenes::kLevelMenu};
}

void BuildServices(platform::Scene& scene) {
    platform::Engine& engine = platform::Engine::Current();
    // Marks the object and returns the same reference, so that creating it, marking it and adding
    // its component fit in one expression. An object created here without it is not kept when its
    // scene goes.
    auto survive = [&](platform::GameObject& o) -> platform::GameObject& {
        engine.DontDestroyOnLoad(o);
        return o;
    };
    survive(scene.CreateObject("SoundManager")).AddComponent<SoundManager>();
    InstallPlatformDialogs(survive(scene.CreateObject("PlatformDialogs")));  // before anything signs in
    survive(scene.CreateObject("InventoryService")).AddComponent<InventoryService>();
    survive(scene.CreateObject("AppStat")).AddComponent<AppStat>();
    // Evaluated from the inside out: the object is created and marked, the ads manager is built on
    // it, and the result is passed on to the cross promotion.
    AddCrossPromotion(BuildAdsManager(survive(scene.CreateObject("AdsManager"))));
    platform::GameObject& diagnostics = survive(scene.CreateObject("Diagnostics"));
    diagnostics.AddComponent<FramesPerSecond>().SetEnabled(false);
    diagnostics.AddComponent<DiagnosticsToggle>();
}

void BuildLoader(platform::Scene& scene) {
    platform::GameObject& canvas = ui::MakeCanvas(scene.CreateObject("LoaderScreen"), 10);
    ui::AddImage(canvas, "LoaderBackground", "Sprites/UI/loader_background", ui::Placement::Fill());
    ui::AddImage(canvas, "ProgressBack", "Sprites/UI/progress_back", ui::Placement::At({0.5f, 0.2f}, {0, 0}, {1000, 48}));
    // Uses the same placement as ProgressBack, so a full bar covers its background exactly; change
    // both together.
    auto& fill =
        ui::AddImage(canvas, "ProgressFill", "Sprites/UI/progress_fill", ui::Placement::At({0.5f, 0.2f}, {0, 0}, {1000, 48}));
    // FillAmount takes effect only with the Filled type; at 0 the bar starts empty.
    fill.Type = platform::ui::ImageType::Filled;
    fill.FillAmount = 0.0f;
    ui::AddText(canvas, "LoadingText", Localize("Loading"), 56, ui::Placement::At({0.5f, 0.28f}, {0, 0}, {900, 80}));
    canvas.AddComponent<LoaderProgressBar>()._fill = &fill;
}
}  // namespace

void RegisterShellScenes(platform::SceneManager& scenes) {
    scenes.Register(scenes::kBoot, BuildBoot);
    scenes.Register(scenes::kServices, BuildServices);
    scenes.Register(scenes::kLoader, BuildLoader);
}

}  // namespace rr
