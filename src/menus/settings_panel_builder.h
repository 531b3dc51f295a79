#pragma once

namespace platform {
class Scene;
}

namespace rr {

class UIPanelWindow;

/// Builds the settings window on its own canvas: music and effects volume sliders ("MusicSlider",
/// "SfxSlider"), the language toggle ("LanguageButton"), sign-in ("SignInButton"), achievements
/// ("AchievementsButton") and a close button ("SettingsCloseButton"); closed at first.
UIPanelWindow& BuildSettingsWindow(platform::Scene& scene, int sortingOrder);

}  // namespace rr
