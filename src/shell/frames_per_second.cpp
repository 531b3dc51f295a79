#include "shell/frames_per_second.h"

#include "platform/core/math.h"
#include "platform/input/input.h"
#include "platform/loop/engine.h"
#include "platform/loop/time.h"
#include "platform/storage/settings_store.h"
#include "platform/ui/immediate_gui.h"

namespace rr {

namespace {
constexpr float kSmoothing = 0.1f;  // share of a new sample in the running average
// Bands behind the figures, so they read over dark wood, night skies and bright snow alike.
constexpr platform::Color kLightBackdrop{1.0f, 1.0f, 1.0f, 0.82f};  // behind dark text
constexpr platform::Color kDarkBackdrop{0.0f, 0.0f, 0.0f, 0.6f};    // behind white text

// A rate from a smoothed time; a dash while nothing has been averaged in yet.
std::string Rate(float seconds) {
    if (seconds <= 0.0f) return "\xE2\x80\x93";
    return platform::FormatFixed(1.0 / static_cast<double>(seconds), 0);
}

void DrawLine(const std::string& text, platform::Color color, platform::Color backdrop) {
    const int size = FramesPerSecond::LabelSize(platform::Input::ScreenHeight());
    platform::ui::LabelStyle style;
    style.Alignment = platform::ui::TextAnchor::UpperLeft;
    style.FontSize = size;
    style.TextColor = color;
    style.Backdrop = backdrop;
    platform::ui::ImmediateGui::Label({0.0f, 0.0f, static_cast<float>(platform::Input::ScreenWidth()),
                                       static_cast<float>(size)},
                                      text, style);
}
}  // namespace

std::string FramesPerSecond::Format(float frameSeconds, float stepSeconds) {
    return platform::FormatFixed(frameSeconds * 1000.0, 1) + " ms (" + Rate(frameSeconds) + " FPS, " +
           Rate(stepSeconds) + " Fixed FPS)";
}

void FramesPerSecond::OnFrame() { deltaTime += (platform::Time::DeltaTime() - deltaTime) * kSmoothing; }

void FramesPerSecond::OnPhysicsStep() {
    fixedDeltaTime += (platform::Time::PhysicsStep() - fixedDeltaTime) * kSmoothing;
}

void FramesPerSecond::OnImmediateGui() {
    DrawLine(Format(deltaTime, fixedDeltaTime), {0.0f, 0.0f, 0.5f, 1.0f}, kLightBackdrop);
}

std::string FPS::Format(float frameSeconds) {
    return platform::FormatFixed(frameSeconds * 1000.0, 1) + " ms (" + Rate(frameSeconds) + " fps)";
}

void FPS::OnFrame() { deltaTime += (platform::Time::DeltaTime() - deltaTime) * kSmoothing; }

void FPS::OnImmediateGui() { DrawLine(Format(deltaTime), platform::Color::White(), kDarkBackdrop); }

void ResetGame::OnCreate() {
    if (Reset) platform::Engine::Current().Settings().DeleteAll();
}

}  // namespace rr
