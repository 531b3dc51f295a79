#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/loop/engine.h"
#include "platform/loop/engine_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "support/headless_engine.h"

namespace rr::testing::ui {

// Queues touches and applies them in the next frame's event step, after the graphics device has
// read the window's events, so the interface sees them exactly as it sees real fingers.
class TouchInjector final : public platform::EngineSystem {
public:
    void Press(int finger, platform::Vector2 pixels) {
        _queue.push_back([=] { platform::InputState::Current().Press(finger, pixels); });
    }
    void MoveTo(int finger, platform::Vector2 pixels) {
        _queue.push_back([=] { platform::InputState::Current().MoveTo(finger, pixels); });
    }
    void Release(int finger) {
        _queue.push_back([=] { platform::InputState::Current().Release(finger); });
    }
    void PollEvents() override {
        for (auto& action : _queue) action();
        _queue.clear();
    }

    static TouchInjector& Of(platform::Engine& engine) {
        if (auto* injector = engine.GetSystem<TouchInjector>()) return *injector;
        return engine.AddSystem(std::make_unique<TouchInjector>());
    }

private:
    std::vector<std::function<void()>> _queue;
};

/// A tap: down in one frame, up in the next.
inline void Tap(HeadlessEngine& headless, platform::Vector2 pixels, int finger = 1) {
    TouchInjector& touches = TouchInjector::Of(headless.Engine());
    touches.Press(finger, pixels);
    headless.StepFrames(1);
    touches.Release(finger);
    headless.StepFrames(1);
}

/// A root canvas object.
inline platform::GameObject& MakeCanvas(HeadlessEngine& headless, const std::string& name,
                                        int sortingOrder = 0) {
    platform::GameObject& object = headless.CreateObject(name);
    object.AddComponent<platform::ui::Canvas>().SortingOrder = sortingOrder;
    return object;
}

// Where a node goes in its parent.
struct Place {
    platform::Vector2 anchorMin{0.5f, 0.5f};
    platform::Vector2 anchorMax{0.5f, 0.5f};
    platform::Vector2 pivot{0.5f, 0.5f};
    platform::Vector2 position;
    platform::Vector2 sizeDelta{100.0f, 100.0f};
};

/// A child node placed in its parent.
inline platform::GameObject& MakeNode(platform::GameObject& parent, const std::string& name,
                                      const Place& place) {
    platform::GameObject& object = parent.CreateChild(name);
    platform::ui::RectTransform& rect = platform::ui::RectTransformOf(object);
    rect.AnchorMin = place.anchorMin;
    rect.AnchorMax = place.anchorMax;
    rect.Pivot = place.pivot;
    rect.AnchoredPosition = place.position;
    rect.SizeDelta = place.sizeDelta;
    return object;
}

// One pixel of a frame read back with GraphicsDevice::ReadPixels.
struct Rgba {
    std::uint8_t r, g, b, a;
};

/// The pixel at x from the left and y from the BOTTOM of a frame `width` pixels wide.
inline Rgba PixelAt(const std::vector<std::uint8_t>& pixels, int width, int height, int x, int yFromBottom) {
    const std::size_t row = static_cast<std::size_t>(height - 1 - yFromBottom);
    const std::size_t i = (row * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4u;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

}  // namespace rr::testing::ui
