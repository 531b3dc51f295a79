#pragma once

#include <string>

#include "platform/objects/component.h"

namespace rr {

// A line of frame timing in the top-left corner: smoothed frame time, frame rate and physics-step rate.
class FramesPerSecond final : public platform::Component {
public:
    /// Smoothed scaled frame time, seconds.
    float deltaTime = 0.0f;
    /// Smoothed physics step time, seconds.
    float fixedDeltaTime = 0.0f;

    /// Label height and font size in pixels for a screen this many pixels high.
    static int LabelSize(int screenHeight) { return screenHeight * 2 / 100; }
    /// The text shown for these smoothed times ("16.7 ms (60 FPS, 50 Fixed FPS)").
    static std::string Format(float frameSeconds, float stepSeconds);

private:
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnImmediateGui() override;
};

// The simpler sibling: frame time and frame rate only, in white.
class FPS final : public platform::Component {
public:
    /// Smoothed scaled frame time, seconds.
    float deltaTime = 0.0f;

    static std::string Format(float frameSeconds);

private:
    void OnFrame() override;
    void OnImmediateGui() override;
};

// Wipes every stored setting when its scene starts, to begin from a clean state.
class ResetGame final : public platform::Component {
public:
    /// Wipe the stored settings at creation.
    bool Reset = false;

private:
    void OnCreate() override;
};

}  // namespace rr
