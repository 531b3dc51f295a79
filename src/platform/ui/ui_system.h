#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/loop/engine_system.h"
#include "platform/ui/font_library.h"
#include "platform/ui/pointer_router.h"

namespace platform {
class Component;
class Engine;
class GameObject;
class GraphicsDevice;
}  // namespace platform

namespace platform::ui {

class Canvas;
class ScrollRect;
class ImmediateGui;
struct ScreenRect;
struct LabelStyle;

// The retained-mode interface: routes touches to the canvases' graphics before the components'
// frame (BeforeFrame), moves scroll views after it (AfterFrame), draws the canvases in the Canvas
// pass and calls every live component's OnImmediateGui in the ImmediateGui pass.
class UiSystem final : public EngineSystem {
public:
    explicit UiSystem(Engine& engine);
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;
    ~UiSystem() override;

    /// The running engine's interface, added to the engine when it has none.
    static UiSystem& Current();
    /// The running engine's interface, or nullptr (never creates one).
    static UiSystem* Find();

    /// The object of the topmost touch-catching graphic at a pixel (from the bottom-left), or nullptr.
    GameObject* RaycastAt(Vector2 pixels) const;
    /// A press and release at a pixel through the normal touch routing; true when a click handler
    /// that accepts clicks got it.
    bool ClickAt(Vector2 pixels);
    /// A press and release at the centre of the object's rectangle; true when the click reached the
    /// object's own click handler and it accepted it (false when the object is inactive, has no
    /// handler, refuses clicks, or something covers it).
    bool Click(GameObject& object);
    /// Active objects with a click handler that accepts clicks, on every canvas in drawing order.
    std::vector<GameObject*> ActiveClickables() const;
    /// The active clickables a click at their centre would reach: on the screen and not covered
    /// (by a popup, a window or a backdrop). These are the buttons the player sees to press.
    std::vector<GameObject*> ReachableClickables() const;

    /// The interface fonts.
    FontLibrary& Fonts() { return _fonts; }
    /// The enabled canvases in drawing order (the last is on top).
    std::vector<Canvas*> Canvases() const;

    /// A canvas joins the drawing and the touch routing (canvases call this while enabled).
    void Register(Canvas& canvas);
    /// A canvas leaves the drawing and the touch routing.
    void Unregister(Canvas& canvas);
    /// A scroll view joins the per-frame movement.
    void Register(ScrollRect& scrollRect);
    /// A scroll view leaves the per-frame movement.
    void Unregister(ScrollRect& scrollRect);

    /// Routes this frame's touches (before the components' frame).
    void BeforeFrame() override;
    /// Moves the scroll views (inertia, spring) and raises their notifications (after the frame).
    void AfterFrame() override;

private:
    friend class ImmediateGui;
    struct RenderState;

    GameObject* SimulateClick(Vector2 pixels);
    void DrawCanvases();
    void DrawImmediate(RenderState& state);
    void DrawLabel(const ScreenRect& rect, std::string_view text, const LabelStyle& style);

    Engine& _engine;
    FontLibrary _fonts;
    PointerRouter _router;
    std::vector<std::pair<std::uint64_t, Canvas*>> _canvases;  // enabling sequence, canvas
    std::uint64_t _canvasSequence = 0;
    std::vector<ScrollRect*> _scrollRects;
    GraphicsDevice* _device = nullptr;
    // Owned by the device's pass callbacks, so the label textures go before the renderer does.
    std::weak_ptr<RenderState> _renderState;
    RenderState* _immediatePass = nullptr;  // set while OnImmediateGui runs
    // Reused every frame, so drawing allocates nothing once they have grown.
    std::vector<std::pair<std::uint64_t, Canvas*>> _sortScratch;
    std::vector<Canvas*> _drawOrder;
    std::vector<Component*> _immediateScratch;
};

}  // namespace platform::ui
