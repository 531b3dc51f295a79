#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/core/math.h"
#include "platform/input/input.h"
#include "platform/loop/engine_system.h"

namespace platform {
class Engine;
class GameObject;
class GraphicsDevice;
}  // namespace platform

namespace platform::ui {

// Moves a focus between the buttons of the current screen from navigation keys (arrow keys or a
// gamepad's d-pad): the buttons are the ones a click would reach (UiSystem::ReachableClickables),
// a visible ring marks the focused one, Press clicks it, and Back clicks the topmost reachable
// button marked with BackAction. A touch or mouse press hides the ring until the next key.
//
// In the input's pedal mode (a level being driven, where the arrow keys are pedals) only Back is
// handled.
class FocusNavigator final : public EngineSystem {
public:
    explicit FocusNavigator(Engine& engine);
    FocusNavigator(const FocusNavigator&) = delete;
    FocusNavigator& operator=(const FocusNavigator&) = delete;
    ~FocusNavigator() override;

    /// The running engine's navigator, or nullptr.
    static FocusNavigator* Find();

    /// The focused button, or nullptr (nothing focused yet, or it went away).
    GameObject* Focused() const;
    /// Whether the ring is drawn (a navigation key was used since the last touch, and the input
    /// is not in pedal mode).
    bool RingVisible() const;

    /// Handles one navigation key now (the frame's keys arrive through BeforeFrame).
    void Navigate(NavigationKey key);

    /// Reads the frame's navigation keys (after the interface routed the touches).
    void BeforeFrame() override;

private:
    struct Tracked;
    void Move(Vector2 direction, int orderStep);
    void PressFocused();
    void PressBack();
    void Focus(GameObject* object);
    void DrawRing() const;

    Engine& _engine;
    GraphicsDevice* _device = nullptr;
    std::weak_ptr<void> _passToken;  // alive while the device still holds the ring's pass
    std::unique_ptr<Tracked> _focused;
    bool _ringVisible = false;
};

}  // namespace platform::ui
